// Linked into the test programs and the demo tour of a build that runs under qemu's user mode.
// qemu 7.2 passes waitid(P_PIDFD) through to the host's kernel, which knows it, but refuses
// clone(CLONE_PIDFD) with EINVAL. Qt's QProcess takes the first as proof of the second and then
// fails every start ("fork failure: Invalid argument"). Answering the probe as a kernel without
// pidfds does makes QProcess start its programs with a plain fork, which qemu handles.

#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#ifndef P_PIDFD
#define P_PIDFD 3
#endif

extern "C" long syscall(long number, ...) {
    va_list list;
    va_start(list, number);
    long arguments[6];
    for (long& argument : arguments) {
        argument = va_arg(list, long);
    }
    va_end(list);
    if (number == SYS_waitid && arguments[0] == P_PIDFD) {
        errno = EINVAL;
        return -1;
    }
    using Syscall = long (*)(long, ...);
    static const auto next = reinterpret_cast<Syscall>(dlsym(RTLD_NEXT, "syscall"));
    return next(number, arguments[0], arguments[1], arguments[2], arguments[3], arguments[4],
                arguments[5]);
}
