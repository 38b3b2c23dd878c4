// The terminal's settings while the program echoes and edits typed lines itself (its own
// echo and line editing off, input read as it comes), put back on every path: when the
// program ends, and when a signal ends or stops it; and the note that a program stopped with
// Ctrl-Z has gone on, so that the line awaiting an answer can be shown again (POSIX). What a
// signal handler needs lives here.
#pragma once

#include <termios.h>

// The time in milliseconds, from a fixed point: for deadlines.
long MillisecondsNow();

// Whether `in_fd` and `out_fd` are one and the same terminal, and the program is in its
// foreground: the one place where the program may talk with the terminal itself (a pipe or
// a file on either side belongs to another program, and a program in the background would
// be stopped, or read from under the shell).
bool IsForegroundTerminal(int in_fd, int out_fd);

// Turns the terminal's echo and line editing off, and makes the signals that end or stop the
// program put the settings back first (and a stopped program, once it goes on, turn them off
// again); signals the program inherited as ignored (under nohup, for one) stay ignored.
// *saved gets the settings from before. False when they cannot be changed.
bool StartQuietMode(int fd, termios* saved);
// How many answers of the terminal are on their way, and until when they are waited for
// once the quiet mode ends or a signal ends the program: they are read and dropped, so that
// none reaches the shell; but no longer than `longest_after_end` milliseconds from the end,
// so that Ctrl-C on a terminal that may never answer ends the program at once.
void NoteAnswersOnTheirWay(int count, long deadline, int longest_after_end);
// Waits for the answers on their way as above, then puts the settings back (dropping what
// came unread if answers were awaited) and the signals' actions.
void EndQuietMode();

// Makes the program, when it goes on after a stop (SIGCONT, unless inherited as ignored),
// note it; a read under way is then interrupted (EINTR).
void WatchForResume();
// Whether the program has gone on after a stop since this was last asked or forgotten.
bool TakeResumed();
// What the program writes after going on shows anew: an earlier stop is of no more interest.
void ForgetResumed();
