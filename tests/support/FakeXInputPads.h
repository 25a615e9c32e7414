#pragma once
// Pads for the XInput calls without devices: plug, set a state, unplug, and see the motor speeds the
// program sent. Installed for its lifetime in place of the system pad source.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/xinput/XInputPadSource.h"

class FakeXInputPads final : public xinput::PadSource {
public:
    struct Pad {
        XINPUT_GAMEPAD state{};
        xinput::PadInfo info;
        std::vector<XINPUT_VIBRATION> motors; // every speed pair sent, oldest first
    };

    FakeXInputPads() { previous_ = xinput::SetPadSource(this); }
    ~FakeXInputPads() override { xinput::SetPadSource(previous_); }
    FakeXInputPads(const FakeXInputPads&) = delete;
    FakeXInputPads& operator=(const FakeXInputPads&) = delete;

    // A new pad, attached after those already plugged; gives its id.
    uint32_t Plug(uint16_t vendorId = 0x045E, uint16_t productId = 0x028E, bool hasMotors = true)
    {
        uint32_t id = nextId_++;
        Pad& pad = pads_[id];
        pad.info.vendorId = vendorId;
        pad.info.productId = productId;
        pad.info.hasMotors = hasMotors;
        order_.push_back(id);
        return id;
    }
    void Unplug(uint32_t id)
    {
        pads_.erase(id);
        std::erase(order_, id);
    }
    Pad& operator[](uint32_t id) { return pads_.at(id); }

    std::vector<uint32_t> ListPads() override { return order_; }
    bool ReadPad(uint32_t id, XINPUT_GAMEPAD& state, xinput::PadInfo& info) override
    {
        auto found = pads_.find(id);
        if (found == pads_.end())
            return false;
        state = found->second.state;
        info = found->second.info;
        return true;
    }
    bool SetMotors(uint32_t id, WORD lowFrequency, WORD highFrequency) override
    {
        auto found = pads_.find(id);
        if (found == pads_.end())
            return false;
        found->second.motors.push_back(XINPUT_VIBRATION{lowFrequency, highFrequency});
        return true;
    }

private:
    xinput::PadSource* previous_ = nullptr;
    uint32_t nextId_ = 1;
    std::map<uint32_t, Pad> pads_;
    std::vector<uint32_t> order_;
};
