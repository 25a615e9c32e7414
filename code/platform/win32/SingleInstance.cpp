/*
 * Lets one process own a window class by holding a file lock, and lets others send that owner
 * one-byte requests over a Unix socket. The owning side registers, serves and unregisters; the
 * other side probes the lock and gets a small heap record whose address serves as the window
 * handle. Both lists are kept under instanceLock. Requests are gathered under that lock but
 * applied after it is released.
 */
#include "platform/win32/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/win32/KnownFolder.h"
#include "platform/win32/WindowInternal.h"

namespace {

// Request bytes: a ShowWindow command is sent as itself.
constexpr unsigned char kRequestFocus = 0x40;
constexpr unsigned char kRequestForeground = 0x41;

// Plain descriptors with no destructor, so copying an entry closes nothing; UnregisterInstance
// closes them. A listenFd of -1 means the class is locked but no request can arrive.
struct OwnedInstance {
    std::string className;
    int lockFd = -1;
    int listenFd = -1;
    std::vector<int> clients;
};

// Its address is the handle given out, so entries are held by pointer and stay valid when the list
// grows.
struct OtherInstance {
    std::string className;
};

std::mutex instanceLock;
std::vector<OwnedInstance>& Owned()
{
    static std::vector<OwnedInstance> owned;
    return owned;
}
std::vector<OtherInstance*>& Others()
{
    static std::vector<OtherInstance*> others;
    return others;
}

OwnedInstance* FindOwned(const std::string& className)
{
    for (OwnedInstance& owned : Owned())
        if (owned.className == className)
            return &owned;
    return nullptr;
}

// The path must leave room for its terminating zero: a sun_path of 108 bytes takes at most 107
// characters. False means that no socket can be used for this class.
bool FillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The window is looked up only now, as it may have gone since the request was sent; then the
// request is dropped. A byte that is neither of the two request codes is passed on as a ShowWindow
// command.
void Apply(const std::string& className, unsigned char request)
{
    HWND window = win32window::FindByClass(className, nullptr);
    if (window == nullptr)
        return;
    if (request == kRequestFocus)
        SetFocus(window);
    else if (request == kRequestForeground)
        SetForegroundWindow(window);
    else
        ShowWindow(window, request);
}

} // namespace

std::string InstanceRuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] != 0)
        return runtime;
    // A session without a runtime folder (a remote shell, a service) still meets the user's other copies.
    const std::string data = UserDataFolder();
    return data.empty() ? "/tmp" : data;
}

static std::string InstanceBase(const std::string& className)
{
    const std::string folder = InstanceRuntimeFolder();
    std::string base = folder + "/" + className;
    // /tmp is every user's.
    if (folder == "/tmp")
        base += "-" + std::to_string(getuid());
    return base;
}

// The data folder may not exist before the first start has written its settings.
static void MakeFolders(const std::string& folder)
{
    // Makes each parent before its child: "/a/b/c" gives "/a", "/a/b", then the whole path once no
    // slash is left. The search starts at 1 to skip the root. Results of mkdir are ignored because
    // existing folders fail too; the caller's second open shows whether it worked.
    for (size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
        mkdir(folder.substr(0, slash).c_str(), 0700);
        if (slash == std::string::npos)
            return;
    }
}

std::string InstanceLockPath(const std::string& className) { return InstanceBase(className) + ".lock"; }
std::string InstanceSocketPath(const std::string& className) { return InstanceBase(className) + ".sock"; }

namespace win32window {

void RegisterInstance(const std::string& className)
{
    std::lock_guard<std::mutex> hold(instanceLock);
    // A second claim must stop here: flock belongs to the open file, so opening the lock file
    // again would conflict with this process's own lock.
    if (FindOwned(className) != nullptr)
        return;
    int lockFd = open(InstanceLockPath(className).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0 && errno == ENOENT) {
        MakeFolders(InstanceRuntimeFolder());
        lockFd = open(InstanceLockPath(className).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    }
    if (lockFd < 0)
        return;
    // LOCK_NB makes a taken lock fail at once instead of holding up the caller until the other
    // process ends.
    if (flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        // Another process has the class: this one stays unknown to others.
        close(lockFd);
        return;
    }
    OwnedInstance owned{className, lockFd, -1, {}};
    std::string socketPath = InstanceSocketPath(className);
    sockaddr_un address;
    // Failing to set up the socket does not give up the class. The entry is still added with
    // listenFd -1, so other processes find the owner but their requests fail.
    if (FillAddress(socketPath, address)) {
        // Holding the lock, any socket file left there belongs to a process that has ended.
        unlink(socketPath.c_str());
        int listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (listenFd >= 0 && bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
            && listen(listenFd, 8) == 0) {
            owned.listenFd = listenFd;
        } else if (listenFd >= 0) {
            close(listenFd);
        }
    }
    Owned().push_back(owned);
}

void UnregisterInstance(const std::string& className)
{
    std::lock_guard<std::mutex> hold(instanceLock);
    auto& owned = Owned();
    auto it = std::find_if(owned.begin(), owned.end(),
                           [&](const OwnedInstance& entry) { return entry.className == className; });
    if (it == owned.end())
        return;
    for (int client : it->clients)
        close(client);
    if (it->listenFd >= 0) {
        close(it->listenFd);
        unlink(InstanceSocketPath(className).c_str());
    }
    // The lock goes last. Were it freed before the unlink, another process could take the class
    // and bind its own socket, which the unlink would then remove.
    close(it->lockFd);
    owned.erase(it);
}

HWND FindOtherInstance(const std::string& className)
{
    std::lock_guard<std::mutex> hold(instanceLock);
    // A class owned here is not another instance; without this test the probe below would take
    // this process's own lock for a foreign one.
    if (FindOwned(className) != nullptr)
        return nullptr;
    // Opened without O_CREAT, so a lookup leaves no file behind; a missing file means no owner.
    int lockFd = open(InstanceLockPath(className).c_str(), O_RDONLY | O_CLOEXEC);
    if (lockFd < 0)
        return nullptr;
    // Only EWOULDBLOCK proves that someone holds the lock; other errors count as not found. If the
    // lock was free, the probe has just taken it, and the close gives it back.
    bool taken = flock(lockFd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(lockFd);
    if (!taken)
        return nullptr;
    // Repeated lookups of a class return the same handle.
    for (OtherInstance* other : Others())
        if (other->className == className)
            return reinterpret_cast<HWND>(other);
    auto* other = new OtherInstance{className};
    Others().push_back(other);
    return reinterpret_cast<HWND>(other);
}

// Compares addresses without reading through the handle, so an ordinary window can be passed as
// well.
bool IsOtherInstance(HWND window)
{
    if (window == nullptr)
        return false;
    std::lock_guard<std::mutex> hold(instanceLock);
    for (OtherInstance* other : Others())
        if (reinterpret_cast<HWND>(other) == window)
            return true;
    return false;
}

// The handle is cast unchecked and must be one from FindOtherInstance. True means the byte was
// handed to the socket, not that the owner has acted on it. MSG_NOSIGNAL turns a closed peer into
// a failed send instead of a SIGPIPE.
static bool SendRequest(HWND window, unsigned char request)
{
    std::string className = reinterpret_cast<OtherInstance*>(window)->className;
    sockaddr_un address;
    if (!FillAddress(InstanceSocketPath(className), address))
        return false;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool sent = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
                && send(fd, &request, 1, MSG_NOSIGNAL) == 1;
    close(fd);
    return sent;
}

bool RaiseOtherInstance(HWND window, int showCommand)
{
    // Commands 0 to 63 are sent as they are; from 0x40 (64) on they would be read as the focus and
    // foreground requests.
    if (showCommand < 0 || showCommand >= int(kRequestFocus))
        return false;
    return SendRequest(window, (unsigned char)showCommand);
}

void ServeInstanceRequests()
{
    std::vector<std::pair<std::string, unsigned char>> requests;
    {
        std::lock_guard<std::mutex> hold(instanceLock);
        for (OwnedInstance& owned : Owned()) {
            if (owned.listenFd < 0)
                continue;
            // The listening socket does not block, so accept4 fails once no connection is waiting,
            // which ends the loop.
            for (;;) {
                int client = accept4(owned.listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (client < 0)
                    break;
                owned.clients.push_back(client);
            }
            // After a byte the same client is read again, so all it has sent is taken. With
            // nothing to read yet it is kept for the next call. A closed or failed connection is
            // erased, and i stays because the next client moves into its place.
            for (size_t i = 0; i < owned.clients.size();) {
                unsigned char byte = 0;
                ssize_t got = recv(owned.clients[i], &byte, 1, 0);
                if (got == 1) {
                    requests.emplace_back(owned.className, byte);
                    continue;
                }
                if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                    ++i;
                    continue;
                }
                close(owned.clients[i]);
                owned.clients.erase(owned.clients.begin() + i);
            }
        }
    }
    // Applied with instanceLock released: the window calls may come back to functions here that
    // take it, and a std::mutex cannot be locked twice by one thread.
    for (const auto& request : requests)
        Apply(request.first, request.second);
}

} // namespace win32window

// SetFocus and SetForegroundWindow on a stand-in (Window.cpp) reach the other process through these.
namespace win32window {
bool FocusOtherInstance(HWND window) { return SendRequest(window, kRequestFocus); }
bool ForegroundOtherInstance(HWND window) { return SendRequest(window, kRequestForeground); }
} // namespace win32window
