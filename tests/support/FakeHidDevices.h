#pragma once
// HID devices without hardware for the raw-input HID calls: plug a device with its ids and report
// descriptor, unplug it, choose whether it opens and what product string it gives. Installed for its
// lifetime in place of the system device source. Each device is one top-level collection, listed with
// the usage page and usage of the descriptor's first collection (1 and 5 when it cannot be parsed).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/hid/HidDeviceSource.h"
#include "platform/hid/RawInputDevices.h"
#include "platform/hid/ReportDescriptor.h"

class FakeHidDevices final : public hid::HidDeviceSource {
public:
    struct Device {
        hid::HidDeviceRecord record;
        std::vector<uint8_t> descriptor;
        bool openable = true;
        bool hasProduct = true;
        std::u16string product;
    };

    FakeHidDevices() { previous_ = SetHidDeviceSource(this); }
    ~FakeHidDevices() override { SetHidDeviceSource(previous_ == this ? nullptr : previous_); }
    FakeHidDevices(const FakeHidDevices&) = delete;
    FakeHidDevices& operator=(const FakeHidDevices&) = delete;

    // A device attached after those already plugged.
    Device& Plug(const std::string& path, uint16_t vendorId, uint16_t productId, std::vector<uint8_t> descriptor)
    {
        uint16_t usagePage = 1, usage = 5;
        hid::ParsedDescriptor parsed;
        if (hid::ParseReportDescriptor(descriptor.data(), descriptor.size(), parsed) == hid::DescriptorError::None &&
            !parsed.collections.empty()) {
            usagePage = parsed.collections[0].usagePage;
            usage = parsed.collections[0].usage;
        }
        auto device = std::make_unique<Device>();
        device->record = hid::HidDeviceRecord{path, vendorId, productId, 0x0100, usagePage, usage};
        device->descriptor = std::move(descriptor);
        devices_.push_back(std::move(device));
        return *devices_.back();
    }
    void Unplug(const std::string& path)
    {
        std::erase_if(devices_, [&](const std::unique_ptr<Device>& device) { return device->record.path == path; });
    }

    std::vector<hid::HidDeviceRecord> Enumerate() override
    {
        std::vector<hid::HidDeviceRecord> records;
        for (const auto& device : devices_)
            records.push_back(device->record);
        return records;
    }
    bool ReadReportDescriptor(const std::string& path, std::vector<uint8_t>& descriptor) override
    {
        const Device* device = Find(path);
        if (device == nullptr)
            return false;
        descriptor = device->descriptor;
        return true;
    }
    std::unique_ptr<hid::HidOpenDevice> Open(const std::string& path) override
    {
        const Device* device = Find(path);
        if (device == nullptr || !device->openable)
            return nullptr;
        return std::make_unique<OpenDevice>(device->hasProduct, device->product);
    }

private:
    class OpenDevice final : public hid::HidOpenDevice {
    public:
        OpenDevice(bool hasProduct, std::u16string product) : hasProduct_(hasProduct), product_(std::move(product)) {}
        bool ProductString(std::u16string& text) override
        {
            text = product_;
            return hasProduct_;
        }
        int ReadReport(uint8_t*, size_t) override { return 0; }

    private:
        bool hasProduct_;
        std::u16string product_;
    };

    const Device* Find(const std::string& path) const
    {
        for (const auto& device : devices_) {
            if (device->record.path == path)
                return device.get();
        }
        return nullptr;
    }

    hid::HidDeviceSource* previous_ = nullptr;
    std::vector<std::unique_ptr<Device>> devices_;
};
