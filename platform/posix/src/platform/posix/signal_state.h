// The process's signal handling for the terminal, and the one piece of
// process-wide state the platform keeps: what an emergency restore needs
// (the restore bytes, kept up to date at each flush, and the saved terminal
// modes), and the self-pipe through which handlers wake the key wait.
//
// On the way to the process's end (a fatal signal, a failure of the run
// time) the
// emergency restore also writes the standard output that is held in a
// buffer and puts a regular-file standard input's offset back after the
// last byte taken.
//
// Handlers do no more than an emergency restore or setting a flag:
//  - SIGTERM, SIGHUP, SIGQUIT: restore, then the signal's earlier action
//    (the default: the process ends as that signal would end it);
//  - SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT (on an alternate stack):
//    restore, then the earlier action (best effort; std::terminate ends
//    in SIGABRT);
//  - SIGTSTP: restore, stop, then flag "resumed" (also when the stop was
//    discarded, in an orphaned process group); SIGCONT: flag "resumed";
//    SIGWINCH: flag "resized"; SIGINT, once takeInterrupts has run: flag
//    "interrupted". The key wait acts on the flags.
// A signal that was ignored when the program started stays ignored.
//
// No handler waits long for a reader or a terminal that has stopped
// taking bytes: the held output and the restore bytes each get 100 ms,
// through non-blocking writes (what the reader has not taken by then is
// lost), and the modes are set at once, not after the output drains. A
// fatal signal thus always ends the process promptly.
#pragma once

#include <termios.h>

#include <atomic>
#include <string_view>

namespace qv::platform::posix {
class BufferedOutput;
class StandardInput;
}  // namespace qv::platform::posix

namespace qv::platform::posix::signals {

// Installs the handlers, ignores SIGPIPE and opens the self-pipe. The
// restore bytes go to `terminalFd` (-1: no terminal). One installation at a
// time.
void install(int terminalFd);
// Gives every signal its earlier action back and closes the self-pipe.
void uninstall();

// The bytes that give the terminal back, as of now (not from a handler).
void publishRestoreBytes(std::string_view bytes);
// The modes to set again on `fd` at an emergency restore.
void publishSavedModes(int fd, const termios& saved);

// The streams that the fatal signals give back before
// the process ends (nullptr: none). They must stay alive until they are
// taken back with nullptr.
void publishStreams(BufferedOutput* output, StandardInput* input);

// Writes the restore bytes (as far as the terminal takes them within
// 100 ms) and sets the saved modes at once (the streams are given back
// only on the way to the process's end). Async-signal-safe; safe to call
// any number of times.
void restoreTerminal() noexcept;

// Stops the process's whole group, as the terminal's stop key does (the
// terminal restored first by the SIGTSTP handler); returns once the
// process runs again, continued or with the stop discarded. Does nothing
// when stops are ignored or the handlers are not installed.
void stopProcess();

// Ends the process as a write to a pipe without a reader ends a Unix
// program: SIGPIPE with the action it had when the program started (the
// default: killed by the signal); where that was to ignore it, exit status
// 1. The terminal and the streams are the caller's to give back first.
[[noreturn]] void endByBrokenPipe();

// Ends the process on a failure of the run time (memory exhausted): the
// streams and the terminal given back as on a fatal signal, then `report`
// on standard error, and exit status 1. Takes no memory.
[[noreturn]] void endByFailure(std::string_view report) noexcept;

// From now on SIGINT, wherever it comes from, is the break key: its handler
// only sets the flag "interrupted" (unless SIGINT was ignored at start).
// False when the handlers are not installed.
bool takeInterrupts();
// Takes the flag "interrupted".
bool takeInterrupt();
// The flag itself, non-zero while an interrupt waits to be taken, for a
// reader that looks at it at every byte.
const std::atomic<bool>& interruptFlag();

// The read end of the self-pipe: readable after a handled signal. -1 when
// not installed.
int wakeDescriptor();

struct Events {
  bool Resized = false;
  bool Resumed = false;
  bool Interrupted = false;
};
// Empties the self-pipe and takes the flags that the handlers set.
Events takeEvents();

}  // namespace qv::platform::posix::signals
