#include "frame/CSingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray kMagic("MVRK");
constexpr int kHeader = 12;
constexpr int kTimeoutMs = 5000;

// A folder only this user can reach: a real folder (no link), owned by this user, closed to
// everyone else. Whoever else could write in it could put a socket of theirs in our place.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat st{};
    return lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid()
           && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The user's runtime folder when it is private, else a folder of our own in the temporary
// folder, made private; empty when neither can be had.
QString privateFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return QFile::decodeName(runtime);
    const QByteArray own = QFile::encodeName(QDir::tempPath() + QStringLiteral("/mevrick-%1").arg(geteuid()));
    if (mkdir(own.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return {};
    if (!isPrivateFolder(own)) {
        qWarning("The folder %s is not private to this user; a second start cannot hand its method over.",
                 own.constData());
        return {};
    }
    return QFile::decodeName(own);
}
}

CSingleInstance::CSingleInstance(const QString& name, QObject* parent) : QObject(parent), m_name(name) {}

CSingleInstance::~CSingleInstance() = default;

QString CSingleInstance::DefaultName()
{
    const QString folder = privateFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("mevrick-%1.socket").arg(geteuid()));
}

QByteArray CSingleInstance::EncodeMessage(DWORD code, const QByteArray& data)
{
    QByteArray out = kMagic;
    out.resize(kHeader);
    qToLittleEndian<quint32>(code, out.data() + 4);
    qToLittleEndian<quint32>(quint32(data.size()), out.data() + 8);
    return out + data;
}

QByteArray CSingleInstance::PathData(const CString& path)
{
    QByteArray data;
    const QString text = path + QChar(0);
    data.resize(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text[i].unicode(), data.data() + 2 * i);
    return data;
}

bool CSingleInstance::PathFromData(const QByteArray& data, CString& path)
{
    if (data.size() < 4 || data.size() % 2 != 0 || data.size() > kMaxData)
        return false;
    QString text;
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        const quint16 unit = qFromLittleEndian<quint16>(data.constData() + i);
        if (unit == 0) {
            if (text.isEmpty())
                return false;
            path = text;
            return true;
        }
        text.append(QChar(unit));
    }
    return false;   // no terminating zero within the data
}

bool CSingleInstance::DecodeMessage(const QByteArray& bytes, DWORD& code, QByteArray& data, bool& malformed)
{
    malformed = false;
    if (bytes.size() < kHeader) {
        malformed = !kMagic.startsWith(bytes.left(kMagic.size()));
        return false;
    }
    const quint32 length = qFromLittleEndian<quint32>(bytes.constData() + 8);
    if (!bytes.startsWith(kMagic) || length > quint32(kMaxData) || bytes.size() > kHeader + qsizetype(length)) {
        malformed = true;
        return false;
    }
    if (bytes.size() < kHeader + qsizetype(length))
        return false;
    code = qFromLittleEndian<quint32>(bytes.constData() + 4);
    data = bytes.mid(kHeader);
    return true;
}

// On either end of a local socket: the other end's process runs as this user.
bool CSingleInstance::PeerIsThisUser(const QLocalSocket* socket)
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    const qintptr fd = socket->socketDescriptor();
    return fd >= 0 && getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

bool CSingleInstance::Listen(Deliver deliver)
{
    if (m_name.isEmpty())
        return false;
    // Another program that answers on the name is the running one. A socket left behind by a
    // program that ended without closing it answers nobody and is replaced.
    {
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(300)) {
            probe.abort();
            return false;
        }
    }
    QLocalServer::removeServer(m_name);
    m_deliver = std::move(deliver);
    m_pServer = new QLocalServer(this);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_pServer->listen(m_name)) {
        delete m_pServer;
        m_pServer = nullptr;
        return false;
    }
    connect(m_pServer, &QLocalServer::newConnection, this, [this] { OnConnection(); });
    return true;
}

bool CSingleInstance::IsListening() const { return m_pServer && m_pServer->isListening(); }

void CSingleInstance::OnConnection()
{
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(socket)) {
            socket->write(QByteArray(1, '\0'));
            socket->disconnectFromServer();
            continue;
        }
        // A peer that never finishes its message is dropped.
        QTimer::singleShot(kTimeoutMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadable(socket); });
        if (socket->bytesAvailable() > 0)
            OnReadable(socket);
    }
}

void CSingleInstance::OnReadable(QLocalSocket* socket)
{
    QByteArray buffer = socket->property("mevrickBuffer").toByteArray();
    buffer += socket->read(kHeader + kMaxData + 1 - buffer.size());
    socket->setProperty("mevrickBuffer", buffer);
    DWORD code = 0;
    QByteArray data;
    bool malformed = false;
    if (!DecodeMessage(buffer, code, data, malformed) && !malformed)
        return;   // more to come
    CString path;
    const bool taken = !malformed && code == kOpenMethodCode && PathFromData(data, path);
    socket->write(QByteArray(1, taken ? '\1' : '\0'));
    socket->flush();
    socket->disconnectFromServer();
    if (taken && m_deliver) {
        // Opening may ask the user questions; the sender has its answer already.
        QPointer<CSingleInstance> self(this);
        QMetaObject::invokeMethod(this, [self, code, data] {
            if (self && self->m_deliver)
                self->m_deliver(code, data);
        }, Qt::QueuedConnection);
    }
}

bool CSingleInstance::HandOver(const CString& path, const QString& name, int timeoutMs)
{
    if (path.isEmpty() || name.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // The path goes only to a program of this user: another user's server learns nothing.
    if (!PeerIsThisUser(&socket)) {
        socket.abort();
        return false;
    }
    socket.write(EncodeMessage(kOpenMethodCode, PathData(QFileInfo(path).absoluteFilePath())));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    if (!socket.waitForReadyRead(timeoutMs))
        return false;
    return socket.read(1) == QByteArray(1, '\1');
}
