#pragma once

#include <QString>

#include <functional>

// Conditions a test cannot make in its own process: another user, a full disk. The work runs in
// a forked child (only the forking thread goes with it) and answers an exit code: 0 when it
// went as expected, else a code of the test's choosing. kCannot means the condition could
// not be made here; the test then skips with the reason.
namespace child {

constexpr int kCannot = 77;

// The work in a child process; its exit code (a crash or signal counts as 128 + signal).
int Run(const std::function<int()>& work);

// The work in a child that runs as another user (uid and gid 65534, "nobody"); kCannot
// without the right to change users (only the superuser has it).
int RunAsOtherUser(const std::function<int()>& work);
bool CanRunAsOtherUser();
constexpr unsigned kOtherUid = 65534;

// The work in a child that sees `folder` as an empty file system of `bytes` bytes (a tmpfs in
// a mount namespace of its own, made as the superuser or in a user namespace); kCannot
// when the system allows neither.
int RunOnSmallDisk(const QString& folder, qint64 bytes, const std::function<int()>& work);

// Fills the file system that holds `folder` until not one more byte fits.
void FillDisk(const QString& folder);

}
