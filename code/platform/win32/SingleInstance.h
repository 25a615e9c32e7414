#pragma once
// Finding the window of a program already running, which on the desktop this layer serves stands in for
// the system-wide window-class lookup. The first window of a class in a process takes an exclusive lock
// on "<class>.lock" and listens on the local socket "<class>.sock", both in the runtime folder
// ($XDG_RUNTIME_DIR, else the user's data folder, made when missing; else /tmp with the user id in the
// names). Another process that finds the lock taken
// gets a stand-in window from FindWindowA; ShowWindow, SetFocus and SetForegroundWindow on the stand-in
// send one request byte each over the socket, which the owner applies to its window when it next pumps
// messages. The lock goes with the owner's last window of the class, or with the process.
#include <string>

// The folder that holds the lock and the socket, and the two paths for a class.
std::string InstanceRuntimeFolder();
std::string InstanceLockPath(const std::string& className);
std::string InstanceSocketPath(const std::string& className);
