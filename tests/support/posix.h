#pragma once
// The POSIX calls some tests need and Windows lacks. setenv, unsetenv and
// pipe have Windows counterparts, and no user there writes a read-only file
// (geteuid). FIFOs, alarm() and fork() have none: on Windows
// those tests are skipped with the reason (SKIP_WITHOUT_POSIX), and the
// stand-ins below, never reached, let them compile.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>

#include <cstdlib>

inline int setenv(const char* name, const char* value, int) { return _putenv_s(name, value); }
inline int unsetenv(const char* name) { return _putenv_s(name, ""); }
inline int pipe(int ends[2]) { return _pipe(ends, 4096, _O_BINARY); }
inline int geteuid() { return 1; }

inline int mkfifo(const char*, int) { return -1; }
inline unsigned alarm(unsigned) { return 0; }
inline pid_t fork() { return -1; }
inline pid_t waitpid(pid_t, int*, int) { return -1; }
inline int kill(pid_t, int) { return -1; }
#define SIGKILL 9
#define WIFEXITED(status) false
#define WEXITSTATUS(status) (status)

#define SKIP_WITHOUT_POSIX(reason) GTEST_SKIP() << "not on Windows: " << (reason)
#else
#include <signal.h>
#include <sys/wait.h>

#define SKIP_WITHOUT_POSIX(reason) static_cast<void>(0)
#endif
