/*
 * Lists HID devices through hidapi, reads their raw report descriptors and opens them for polling,
 * all behind the source interface that SystemHidDeviceSource hands out. Enumeration copies what
 * hidapi reports into records whose path is the key for the two later steps. A descriptor is
 * sought in sysfs first and at the device node second, both through plain system calls and not
 * through hidapi. Opening yields a separate object that owns its hidapi handle until it is
 * destroyed.
 */
#include <fcntl.h>
#include <hidapi/hidapi.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>

#include "platform/hid/HidDeviceSource.h"
#include "platform/hid/HidText.h"
#include "platform/hid/ReportDescriptor.h"

namespace hid {
namespace {

// Sole owner of the handle: copying is disabled because a second owner would call hid_close twice
// on it.
class HidapiDevice final : public HidOpenDevice {
public:
    explicit HidapiDevice(hid_device* device) : device_(device) {}
    ~HidapiDevice() override { hid_close(device_); }
    HidapiDevice(const HidapiDevice&) = delete;
    HidapiDevice& operator=(const HidapiDevice&) = delete;

    bool ProductString(std::u16string& text) override
    {
        wchar_t buffer[256] = {};
        if (hid_get_product_string(device_, buffer, sizeof(buffer) / sizeof(buffer[0])) != 0)
            return false;
        // Utf32ToUtf16 gets no length, so the last element is forced to 0 to end the text within
        // the 256 elements.
        buffer[255] = 0;
        text = Utf32ToUtf16(buffer);
        return true;
    }

    int ReadReport(uint8_t* buffer, size_t capacity) override
    {
        // A timeout of 0 makes this a poll: hidapi answers at once with the bytes read, 0 when no
        // report is waiting, or -1 on error.
        return hid_read_timeout(device_, buffer, capacity, 0);
    }

private:
    hid_device* device_;
};

// Closes the descriptor on each return path of the readers below. A failed open may be stored as
// well: a negative value is kept for get() to show and is not closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// "/dev/hidraw3" -> "hidraw3"; empty for any other form, so that no path can be steered elsewhere in sysfs.
std::string HidrawNode(const std::string& path)
{
    constexpr const char* kPrefix = "/dev/hidraw";
    // The <= also turns away the bare prefix, which has no device number after it.
    if (path.size() <= std::strlen(kPrefix) || path.compare(0, std::strlen(kPrefix), kPrefix) != 0)
        return {};
    for (size_t i = std::strlen(kPrefix); i < path.size(); ++i) {
        if (path[i] < '0' || path[i] > '9')
            return {};
    }
    // Drops the 5 characters of "/dev/".
    return path.substr(5);
}

// The kernel exposes the descriptor to every user in sysfs; one byte more than the largest descriptor is
// read so that an oversized one reaches the parser as such.
bool ReadFromSysfs(const std::string& node, std::vector<uint8_t>& descriptor)
{
    const std::string file = "/sys/class/hidraw/" + node + "/device/report_descriptor";
    FileDescriptor fd(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    descriptor.assign(kMaxDescriptorBytes + 1, 0);
    size_t filled = 0;
    // A single read may give less than was asked for, so reading goes on until end of file (0) or
    // a full buffer.
    while (filled < descriptor.size()) {
        const ssize_t n = read(fd.get(), descriptor.data() + filled, descriptor.size() - filled);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        filled += size_t(n);
    }
    descriptor.resize(filled);
    return filled > 0;
}

// The device node answers too, when it may be opened.
bool ReadFromDevice(const std::string& path, std::vector<uint8_t>& descriptor)
{
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    int size = 0;
    if (ioctl(fd.get(), HIDIOCGRDESCSIZE, &size) < 0 || size <= 0 || size > HID_MAX_DESCRIPTOR_SIZE)
        return false;
    hidraw_report_descriptor rd{};
    // The kernel takes from rd.size how many bytes to copy into rd.value, so it must be set before
    // the call.
    rd.size = uint32_t(size);
    if (ioctl(fd.get(), HIDIOCGRDESC, &rd) < 0)
        return false;
    descriptor.assign(rd.value, rd.value + size);
    return true;
}

class HidapiSource final : public HidDeviceSource {
public:
    std::vector<HidDeviceRecord> Enumerate() override
    {
        std::vector<HidDeviceRecord> records;
        hid_device_info* list = hid_enumerate(0, 0);
        for (const hid_device_info* d = list; d != nullptr; d = d->next) {
            if (d->path == nullptr)
                continue;
            records.push_back({d->path, d->vendor_id, d->product_id, d->release_number, d->usage_page, d->usage});
        }
        // The records hold their own copy of each path, so the list can be freed before they are
        // returned.
        hid_free_enumeration(list);
        return records;
    }

    bool ReadReportDescriptor(const std::string& path, std::vector<uint8_t>& descriptor) override
    {
        const std::string node = HidrawNode(path);
        return (!node.empty() && ReadFromSysfs(node, descriptor)) || ReadFromDevice(path, descriptor);
    }

    std::unique_ptr<HidOpenDevice> Open(const std::string& path) override
    {
        hid_device* device = hid_open_path(path.c_str());
        if (device == nullptr)
            return nullptr;
        return std::make_unique<HidapiDevice>(device);
    }
};

} // namespace

HidDeviceSource& SystemHidDeviceSource()
{
    static HidapiSource source;
    return source;
}

} // namespace hid
