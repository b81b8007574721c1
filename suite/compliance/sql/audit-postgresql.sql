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
-- The trigger that numbers and hashes a row (zz_<table>_chain) runs with the owner's rights (SECURITY DEFINER)
-- and first locks the tip of every chain (audit.chain_tips) in one order: concurrent writers
-- wait for each other, and a transaction that rolls back takes its numbers back with it, so
-- the numbers have no holes.
--
-- The file changes nothing when it fails: it runs in one transaction (only the three roles,
-- which are shared by all databases of the server, are kept when they were made before).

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

CREATE FUNCTION audit.sessions_chain() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    SELECT l.id, l.hash INTO NEW.id, NEW.hash FROM audit.link('sessions', 10,
        audit.enc(NEW.started_utc) || audit.enc(NEW.computer) || audit.enc(NEW.user_name)
        || audit.enc(NEW.full_name) || audit.enc(NEW.app) || audit.enc(NEW.label1) || audit.enc(NEW.label2)
        || audit.enc(NEW.label3) || audit.enc(NEW.label4) || audit.enc(NEW.label5)) AS l;
    RETURN NEW;
END $$;

CREATE FUNCTION audit.studies_chain() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    SELECT l.id, l.hash INTO NEW.id, NEW.hash FROM audit.link('studies', 5,
        audit.enc(NEW.name) || audit.enc(NEW.created_time) || audit.enc(NEW.created_utc)
        || audit.enc(NEW.creator) || audit.enc(NEW.session_id)) AS l;
    RETURN NEW;
END $$;

CREATE FUNCTION audit.history_chain() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    SELECT l.id, l.hash INTO NEW.id, NEW.hash FROM audit.link('history', 21,
        audit.enc(NEW.session_id) || audit.enc(NEW.committed_utc) || audit.enc(NEW.file_name)
        || audit.enc(NEW.folder) || audit.enc(NEW.time) || audit.enc(NEW.computer) || audit.enc(NEW.user_name)
        || audit.enc(NEW.full_name) || audit.enc(NEW.app) || audit.enc(NEW.study) || audit.enc(NEW.number1)
        || audit.enc(NEW.number2) || audit.enc(NEW.action) || audit.enc(NEW.item) || audit.enc(NEW.old_value)
        || audit.enc(NEW.new_value) || audit.enc(NEW.extra1) || audit.enc(NEW.extra2) || audit.enc(NEW.extra3)
        || audit.enc(NEW.extra4) || audit.enc(NEW.extra5)) AS l;
    RETURN NEW;
END $$;

CREATE FUNCTION audit.events_chain() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    SELECT l.id, l.hash INTO NEW.id, NEW.hash FROM audit.link('events', 15,
        audit.enc(NEW.session_id) || audit.enc(NEW.committed_utc) || audit.enc(NEW.file_name)
        || audit.enc(NEW.folder) || audit.enc(NEW.code) || audit.enc(NEW.time) || audit.enc(NEW.computer)
        || audit.enc(NEW.user_name) || audit.enc(NEW.full_name) || audit.enc(NEW.app) || audit.enc(NEW.study)
        || audit.enc(NEW.text3) || audit.enc(NEW.description) || audit.enc(NEW.text4)
        || audit.enc(NEW.detail)) AS l;
    RETURN NEW;
END $$;

CREATE FUNCTION audit.file_tracking_chain() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    SELECT l.id, l.hash INTO NEW.id, NEW.hash FROM audit.link('file_tracking', 11,
        audit.enc(NEW.session_id) || audit.enc(NEW.committed_utc) || audit.enc(NEW.time)
        || audit.enc(NEW.computer) || audit.enc(NEW.user_name) || audit.enc(NEW.full_name) || audit.enc(NEW.app)
        || audit.enc(NEW.study) || audit.enc(NEW.action) || audit.enc(NEW.file_name)
        || audit.enc(NEW.folder)) AS l;
    RETURN NEW;
END $$;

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
GRANT INSERT (started_utc, computer, user_name, full_name, app, label1, label2, label3, label4, label5)
    ON audit.sessions TO mevrick_writer;
GRANT INSERT (name, created_time, created_utc, creator, session_id) ON audit.studies TO mevrick_writer;
GRANT INSERT (session_id, committed_utc, file_name, folder, time, computer, user_name, full_name, app, study,
              number1, number2, action, item, old_value, new_value, extra1, extra2, extra3, extra4, extra5)
    ON audit.history TO mevrick_writer;
GRANT INSERT (session_id, committed_utc, file_name, folder, code, time, computer, user_name, full_name, app, study,
              text3, description, text4, detail)
    ON audit.events TO mevrick_writer;
GRANT INSERT (session_id, committed_utc, time, computer, user_name, full_name, app, study, action, file_name, folder)
    ON audit.file_tracking TO mevrick_writer;

COMMIT;
