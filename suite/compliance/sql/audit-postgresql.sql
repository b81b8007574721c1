-- The compliance database of Mevrick on a PostgreSQL server: the audit trail and the study list.
--
-- An administrator runs this file once, as a superuser, in the database that the machine
-- setting Compliance/Database names (postgresql://HOST/DATABASE):
--
--     psql -v ON_ERROR_STOP=1 -d DATABASE -f audit-postgresql.sql
--
-- and then makes each workstation's login a member of mevrick_writer, and each auditor's a
-- member of mevrick_auditor, for example
--
--     CREATE ROLE lab_pc_07 LOGIN PASSWORD '...' IN ROLE mevrick_writer;
--
-- (the program takes the password from PostgreSQL's password file, ~/.pgpass or PGPASSFILE,
-- or from PGPASSWORD; never from its settings).
--
-- What the roles may do:
--   mevrick_audit_owner  owns the tables and the functions; nobody logs in as it
--   mevrick_writer       reads every table and inserts rows, naming neither the row number
--                        nor the hash; no UPDATE, DELETE or TRUNCATE
--   mevrick_auditor      reads every table
--
-- Every table is one hash chain. Its rows are numbered 1, 2, 3... by the server and each row's
-- hash is SHA-256 over the hash of the row before it (32 zero bytes for the first) and an
-- encoding of the row: the table name, the row number, the number of columns and every column
-- in order, each tagged by its kind and length-prefixed:
--     null 'N' | bigint 'I' + 8 bytes big-endian | double 'R' + the 8 bytes of the IEEE
--     double big-endian | text 'T' + 4-byte big-endian length + UTF-8
-- The same definition holds for the embedded SQLite trail, so one verifier serves both.
-- The trigger that numbers and hashes a row (zz_<table>_chain) runs with the owner's rights
-- (SECURITY DEFINER) and first locks the tip of every chain (audit.chain_tips) in one order:
-- concurrent writers wait for each other, and a transaction that rolls back takes its numbers
-- back with it, so the numbers have no holes.
--
-- The file runs in one transaction: when it fails, the database and the server's roles are left
-- as they were. The roles are the server's, shared by its databases: a second database made
-- ready with this file uses those the first one made.

\set ON_ERROR_STOP on

BEGIN;

DO $roles$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'mevrick_audit_owner') THEN
        CREATE ROLE mevrick_audit_owner NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'mevrick_writer') THEN
        CREATE ROLE mevrick_writer NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'mevrick_auditor') THEN
        CREATE ROLE mevrick_auditor NOLOGIN;
    END IF;
    IF pg_encoding_to_char((SELECT encoding FROM pg_database WHERE datname = current_database())) <> 'UTF8' THEN
        RAISE EXCEPTION 'the audit trail needs a database in UTF8 encoding';
    END IF;
END
$roles$;

CREATE SCHEMA audit AUTHORIZATION mevrick_audit_owner;
REVOKE ALL ON SCHEMA audit FROM PUBLIC;
SET LOCAL ROLE mevrick_audit_owner;

CREATE TABLE audit.sessions (
    id bigint PRIMARY KEY,
    started_utc text, computer text, user_name text, full_name text, app text,
    label1 text, label2 text, label3 text, label4 text, label5 text,
    hash bytea NOT NULL);

CREATE TABLE audit.studies (
    id bigint PRIMARY KEY,
    name text UNIQUE, created_time double precision, created_utc text, creator text, session_id bigint,
    hash bytea NOT NULL);

CREATE TABLE audit.history (
    id bigint PRIMARY KEY,
    session_id bigint, committed_utc text, file_name text, folder text, time double precision,
    computer text, user_name text, full_name text, app text, study text,
    number1 text, number2 text, action text, item text, old_value text, new_value text,
    extra1 text, extra2 text, extra3 text, extra4 text, extra5 text,
    hash bytea NOT NULL);

CREATE TABLE audit.events (
    id bigint PRIMARY KEY,
    session_id bigint, committed_utc text, file_name text, folder text, code bigint, time double precision,
    computer text, user_name text, full_name text, app text, study text,
    text3 text, description text, text4 text, detail text,
    hash bytea NOT NULL);

CREATE TABLE audit.file_tracking (
    id bigint PRIMARY KEY,
    session_id bigint, committed_utc text, time double precision,
    computer text, user_name text, full_name text, app text, study text,
    action bigint, file_name text, folder text,
    hash bytea NOT NULL);

-- The newest row of each chain: what the next row links to.
CREATE TABLE audit.chain_tips (
    table_name text PRIMARY KEY,
    last_id bigint NOT NULL,
    last_hash bytea NOT NULL);
INSERT INTO audit.chain_tips (table_name, last_id, last_hash)
SELECT t, 0, decode(repeat('00', 32), 'hex')
FROM unnest(ARRAY['sessions', 'studies', 'history', 'events', 'file_tracking']) AS t;

CREATE FUNCTION audit.schema_version() RETURNS integer
    LANGUAGE sql IMMUTABLE AS $$ SELECT 1 $$;

-- The encoding of one value. These name only built-in functions and operators, which are found
-- in pg_catalog before anything else, and run inside the chain's functions, whose search path is
-- fixed; without a search path of their own the server inlines them.
CREATE FUNCTION audit.enc(v text) RETURNS bytea
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN v IS NULL THEN '\x4e'::bytea
                ELSE '\x54'::bytea || int4send(octet_length(convert_to(v, 'UTF8'))) || convert_to(v, 'UTF8') END $$;
CREATE FUNCTION audit.enc(v bigint) RETURNS bytea
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN v IS NULL THEN '\x4e'::bytea ELSE '\x49'::bytea || int8send(v) END $$;
CREATE FUNCTION audit.enc(v double precision) RETURNS bytea
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN v IS NULL THEN '\x4e'::bytea ELSE '\x52'::bytea || float8send(v) END $$;

-- Locks the tips of all chains, always in the same order, until the transaction ends: a
-- writer that reads before it writes (the study list) calls it first.
CREATE FUNCTION audit.lock_chain() RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    PERFORM 1 FROM audit.chain_tips ORDER BY table_name FOR UPDATE;
END $$;

-- Gives NEW its number and its hash from the encoded columns, and moves the tip.
CREATE FUNCTION audit.link(tbl text, n integer, columns bytea, OUT id bigint, OUT hash bytea)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    previous bytea;
BEGIN
    PERFORM audit.lock_chain();
    SELECT last_id + 1, last_hash INTO id, previous FROM audit.chain_tips WHERE table_name = tbl;
    hash := sha256(previous || audit.enc(tbl) || audit.enc(id) || int4send(n) || columns);
    UPDATE audit.chain_tips SET last_id = id, last_hash = hash WHERE table_name = tbl;
END $$;

-- Each table's chain function encodes NEW's columns in the table's own order, made here from
-- the table itself, so that the encoding cannot drift from the columns; the writers may insert
-- those columns, never the number or the hash:
--     SELECT l.id, l.hash INTO NEW.id, NEW.hash
--     FROM audit.link('history', 21, audit.enc(NEW.session_id) || ... || audit.enc(NEW.extra5)) AS l;
DO $chains$
DECLARE
    t record;
BEGIN
    FOR t IN
        SELECT c.relname AS name, count(*) AS n,
               string_agg(format('audit.enc(NEW.%I)', a.attname), ' || ' ORDER BY a.attnum) AS columns,
               string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) AS names
        FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace ns ON ns.oid = c.relnamespace
        WHERE ns.nspname = 'audit' AND c.relname <> 'chain_tips' AND c.relkind = 'r' AND a.attnum > 0
          AND NOT a.attisdropped AND a.attname NOT IN ('id', 'hash')
        GROUP BY c.relname
    LOOP
        EXECUTE format($f$
            CREATE FUNCTION audit.%I() RETURNS trigger
                LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $body$
            BEGIN
                SELECT l.id, l.hash INTO NEW.id, NEW.hash FROM audit.link(%L, %s, %s) AS l;
                RETURN NEW;
            END $body$ $f$, t.name || '_chain', t.name, t.n, t.columns);
        EXECUTE format('GRANT INSERT (%s) ON audit.%I TO mevrick_writer', t.names, t.name);
    END LOOP;
END
$chains$;

-- Even the owner cannot change, delete or empty a table without first dropping its guard.
CREATE FUNCTION audit.refuse_change() RETURNS trigger
    LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF TG_OP = 'UPDATE' THEN
        RAISE EXCEPTION 'audit records cannot be changed';
    END IF;
    RAISE EXCEPTION 'audit records cannot be deleted';
END $$;

DO $guards$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['sessions', 'studies', 'history', 'events', 'file_tracking'] LOOP
        -- Triggers of one event fire in the order of their names: the chain's comes last, so that
        -- it hashes the row as it is stored, and a row that another trigger skips never moves the tip.
        EXECUTE format('CREATE TRIGGER %I BEFORE INSERT ON audit.%I FOR EACH ROW EXECUTE FUNCTION audit.%I()',
                       'zz_' || t || '_chain', t, t || '_chain');
        EXECUTE format('CREATE TRIGGER %I BEFORE UPDATE ON audit.%I FOR EACH ROW EXECUTE FUNCTION audit.refuse_change()',
                       t || '_no_update', t);
        EXECUTE format('CREATE TRIGGER %I BEFORE DELETE ON audit.%I FOR EACH ROW EXECUTE FUNCTION audit.refuse_change()',
                       t || '_no_delete', t);
        EXECUTE format('CREATE TRIGGER %I BEFORE TRUNCATE ON audit.%I FOR EACH STATEMENT EXECUTE FUNCTION audit.refuse_change()',
                       t || '_no_truncate', t);
    END LOOP;
END
$guards$;

-- The chain's functions run only as triggers and through the grants below.
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA audit FROM PUBLIC;

RESET ROLE;

GRANT USAGE ON SCHEMA audit TO mevrick_writer, mevrick_auditor;
GRANT SELECT ON ALL TABLES IN SCHEMA audit TO mevrick_writer, mevrick_auditor;
GRANT EXECUTE ON FUNCTION audit.schema_version() TO mevrick_writer, mevrick_auditor;
GRANT EXECUTE ON FUNCTION audit.lock_chain() TO mevrick_writer;

COMMIT;
