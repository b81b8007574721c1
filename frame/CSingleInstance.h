#pragma once

#include "framework/Types.h"

#include <QObject>

#include <functional>

class QLocalServer;
class QLocalSocket;

// One running program per user: a second start hands its method file to the running one,
// which opens it as if the user had chosen it (the page on show and the save question come
// first), and ends.
//
// The message, on a local socket only the user's own processes may use:
//   "MVRK"  code (uint32, little-endian)  length n (uint32, little-endian)  n bytes of data
// Code 4096 opens a method file; its data is the full path as UTF-16 (little-endian) with a
// terminating zero unit. The running program answers one byte: 1 when it took the message, 0
// when it refused it (another code, a path that is not zero-terminated within its length, a
// message over 64 KiB, a peer of another user). A refused message opens nothing. A second
// start sends nothing to a program that runs as another user.
class CSingleInstance : public QObject
{
public:
    static constexpr DWORD kOpenMethodCode = 4096;
    static constexpr int kMaxData = 64 * 1024;

    using Deliver = std::function<bool(DWORD code, const QByteArray& data)>;

    explicit CSingleInstance(const QString& name = DefaultName(), QObject* parent = nullptr);
    ~CSingleInstance() override;

    // The socket of the user's running program: in the user's runtime folder ($XDG_RUNTIME_DIR)
    // when it is private to the user, else in <temporary folder>/mevrick-<uid>, made with
    // owner-only access and checked to be the user's own (a real folder, no access for
    // others). Empty when no such folder can be had: then nothing listens and nothing is
    // handed over, and each start runs on its own.
    static QString DefaultName();

    // In the running program: takes hand-overs. Each message it takes is delivered after the
    // answer has gone out, from the event loop. False when another program already listens.
    bool Listen(Deliver deliver);
    bool IsListening() const;

    // In a second start: hands path (made absolute) to the running program; true when that
    // program took it, so this start should end.
    static bool HandOver(const CString& path, const QString& name = DefaultName(), int timeoutMs = 3000);

    static QByteArray EncodeMessage(DWORD code, const QByteArray& data);
    static QByteArray PathData(const CString& path);
    // The path in a message's data: false unless it is UTF-16 with a zero unit within the data
    // and at least one character before it.
    static bool PathFromData(const QByteArray& data, CString& path);
    // Reads one whole message; false while it is incomplete or when it is malformed (then
    // malformed is set).
    static bool DecodeMessage(const QByteArray& bytes, DWORD& code, QByteArray& data, bool& malformed);

private:
    void OnConnection();
    void OnReadable(QLocalSocket* socket);
    static bool PeerIsThisUser(const QLocalSocket* socket);

    QString m_name;
    QLocalServer* m_pServer = nullptr;
    Deliver m_deliver;
};
