/*
 * Checks how a running program takes over a method file from outside: through the local socket a
 * second start writes to, through OnCopyData, and by dropping files on the frame. SetUp starts the
 * program and makes the frame listen on a socket inside the test's own directory. Send runs the
 * other side on a second thread while this one pumps messages, and OpenPath shows whether a file
 * was opened. The ways in that meet a page with pending changes have to ask it first.
 */
#include "tests/frame/FrameFixture.h"

#include "frame/CSingleInstance.h"
#include "framework/CWinApp.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>

#include <future>

namespace {
class HandOverTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        StartProgram();
        m_name = env.path("run/mevrick-test.socket");
        ASSERT_TRUE(Frame()->ListenForHandOvers(m_name));
    }

    // Runs the sending side on a thread of its own while this thread runs the program.
    template <class F>
    auto Send(F&& send)
    {
        // The sender blocks until it is answered, and the answer comes from the message loop of
        // this thread. On one thread the two would wait for each other.
        auto result = std::async(std::launch::async, std::forward<F>(send));
        QElapsedTimer t;
        t.start();
        // Pumps in steps of 5 milliseconds for up to ten seconds. After that get() still waits for
        // the sender to return.
        while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready && t.elapsed() < 10000)
            AfxPumpMessages();
        AfxPumpMessages();
        return result.get();
    }

    // What a peer of another kind writes on the socket: raw bytes, and the answer it gets.
    QByteArray SendRaw(const QByteArray& bytes)
    {
        // The sending thread gets its own copy of the name and does not touch the fixture.
        const QString name = m_name;
        return Send([name, bytes] {
            QLocalSocket s;
            s.connectToServer(name);
            // This text can never equal the one-byte answer a test expects, so a failed connection
            // shows up as a failure.
            if (!s.waitForConnected(3000))
                return QByteArray("no connection");
            s.write(bytes);
            s.waitForBytesWritten(3000);
            s.waitForReadyRead(3000);
            return s.readAll();
        });
    }

    // Without a document the path reads as empty, the same as when no file was opened.
    QString OpenPath() const { return Doc() ? Doc()->GetPathName() : QString(); }

    QString m_name;
};
}

TEST_F(HandOverTest, ASecondStartHandsItsMethodFileToTheRunningProgram)
{
    const QString path = WriteMethodFile("handed.pmd");
    const QString name = m_name;
    EXPECT_TRUE(Send([name, path] { return CSingleInstance::HandOver(path, name); }));
    EXPECT_EQ(OpenPath(), QFileInfo(path).absoluteFilePath());
}

TEST_F(HandOverTest, AMalformedMessageIsRefusedAndOpensNothing)
{
    const QString path = WriteMethodFile("never.pmd");
    const QByteArray good = CSingleInstance::PathData(path);
    QByteArray unterminated = good;
    // Two bytes are one UTF-16 character, here the terminating zero. Taking off a single byte
    // instead leaves half a character.
    unterminated.chop(2);
    QByteArray oddLength = good;
    oddLength.chop(1);
    // The fifth message replaces just the first four bytes and keeps the rest of a valid one, so
    // only the mark at the start can give it away.
    const QByteArray messages[] = {
        CSingleInstance::EncodeMessage(4097, good),                  // another code
        CSingleInstance::EncodeMessage(4096, unterminated),          // no terminating zero
        CSingleInstance::EncodeMessage(4096, oddLength),             // not UTF-16
        CSingleInstance::EncodeMessage(4096, QByteArray(2, '\0')),   // an empty path
        QByteArray("MVRX") + CSingleInstance::EncodeMessage(4096, good).mid(4),   // not our message
        CSingleInstance::EncodeMessage(4096, QByteArray(70000, 'a')),              // too long
    };
    // A refusal is answered with a single zero byte, not with silence.
    for (const QByteArray& m : messages)
        EXPECT_EQ(SendRaw(m), QByteArray(1, '\0'));
    EXPECT_TRUE(OpenPath().isEmpty()) << "nothing was opened";
}

TEST_F(HandOverTest, CopyDataOpensOnlyCodeFourThousandNinetySixWithAZeroTerminatedPath)
{
    const QString path = WriteMethodFile("copied.pmd");
    // Called directly, without the socket, so the code and the terminator are shown to be checked
    // here as well.
    EXPECT_FALSE(Frame()->OnCopyData(4097, CSingleInstance::PathData(path)));
    QByteArray unterminated = CSingleInstance::PathData(path);
    unterminated.chop(2);
    EXPECT_FALSE(Frame()->OnCopyData(4096, unterminated));
    EXPECT_TRUE(OpenPath().isEmpty());
    EXPECT_TRUE(Frame()->OnCopyData(4096, CSingleInstance::PathData(path)));
    EXPECT_EQ(OpenPath(), QFileInfo(path).absoluteFilePath());
}

TEST_F(HandOverTest, AFileFromOutsideWaitsForThePageOnShow)
{
    const QString path = WriteMethodFile("dropped.pmd");
    ProbePage* page = ShowProbePage();
    page->m_bPending = true;
    prompts->ExpectDialog(6151, IDCANCEL);   // "Apply changes?" answered Cancel
    // The message itself is valid; Cancel on the page's question is what makes the call return
    // false.
    EXPECT_FALSE(Frame()->OnCopyData(4096, CSingleInstance::PathData(path)));
    EXPECT_TRUE(OpenPath().isEmpty());

    // Dropped on the frame: the same question, now answered No, and the first file opens.
    app->DragAcceptFiles(true);
    prompts->ExpectDialog(6151, IDNO);
    // The second file is never written. Only the first path counts, and the call still succeeds.
    EXPECT_TRUE(Frame()->OnDropFiles({path, env.path("methods/second.pmd")}));
    EXPECT_EQ(OpenPath(), QFileInfo(path).absoluteFilePath());
}

TEST_F(HandOverTest, OnlyOneProgramListens)
{
    // The frame already listens on this name since SetUp, so a second listener has to be turned
    // away.
    CSingleInstance second(m_name);
    EXPECT_FALSE(second.Listen([](DWORD, const QByteArray&) { return true; }));
    EXPECT_FALSE(CSingleInstance::HandOver(env.path("x.pmd"), env.path("run/nobody.socket"), 200))
        << "no running program: this start goes on";
}
