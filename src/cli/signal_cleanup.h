#pragma once
// Ending by a signal without leaving temporary files behind.

namespace tanjova {

// Installs handlers for SIGINT, SIGTERM, SIGHUP and SIGQUIT that remove the job's
// temporary files and then end the process by the same signal, so that its exit
// status still tells which. A signal that was ignored when the program started
// (nohup, a background job of a shell without job control) stays ignored.
void InstallSignalCleanup();

}  // namespace tanjova
