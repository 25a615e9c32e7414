#pragma once
// The HID parser calls the input code makes: capabilities of one top-level collection, and the buttons and
// values of its input reports. The preparsed data these calls take is our own flat, position-independent
// byte block (see PreparsedData.h): callers copy it as bytes, exactly as they copy the system's.
//
// Reports follow one convention: byte 0 is the report ID, 0 when the device numbers none of its reports,
// and the report's fields follow it. Only input reports are modelled.
#include <cstdint>

using USAGE = uint16_t;
using NTSTATUS = int32_t;

constexpr NTSTATUS HidpStatus(uint32_t code)
{
    return static_cast<NTSTATUS>(code);
}

constexpr NTSTATUS HIDP_STATUS_SUCCESS = HidpStatus(0x00110000u);
// The value lies outside the logical range and the field declares a null state.
constexpr NTSTATUS HIDP_STATUS_NULL = HidpStatus(0x80110001u);
constexpr NTSTATUS HIDP_STATUS_INVALID_PREPARSED_DATA = HidpStatus(0xC0110001u);
constexpr NTSTATUS HIDP_STATUS_INVALID_REPORT_TYPE = HidpStatus(0xC0110002u);
// The report is shorter than the fields of its report ID need, or empty.
constexpr NTSTATUS HIDP_STATUS_INVALID_REPORT_LENGTH = HidpStatus(0xC0110003u);
constexpr NTSTATUS HIDP_STATUS_USAGE_NOT_FOUND = HidpStatus(0xC0110004u);
// The value lies outside the logical range and the field declares no null state.
constexpr NTSTATUS HIDP_STATUS_VALUE_OUT_OF_RANGE = HidpStatus(0xC0110005u);
// The logical or physical range cannot be scaled (empty or reversed).
constexpr NTSTATUS HIDP_STATUS_BAD_LOG_PHY_VALUES = HidpStatus(0xC0110006u);
// The caller's array holds fewer entries than there are; the length says how many there are (usages) or
// how many were copied (capabilities).
constexpr NTSTATUS HIDP_STATUS_BUFFER_TOO_SMALL = HidpStatus(0xC0110007u);
// The report's ID is not one of this collection's input reports, or the usage lives in another report.
constexpr NTSTATUS HIDP_STATUS_INCOMPATIBLE_REPORT_ID = HidpStatus(0xC011000Au);

enum HIDP_REPORT_TYPE : int32_t {
    HidP_Input = 0,
};

struct USAGE_AND_PAGE {
    USAGE Usage;
    USAGE UsagePage;
};

// Opaque: a pointer to the first byte of a preparsed-data block.
struct HIDP_PREPARSED_DATA;
using PHIDP_PREPARSED_DATA = HIDP_PREPARSED_DATA*;

struct HIDP_CAPS {
    USAGE Usage; // of the top-level collection
    USAGE UsagePage;
    // The longest input report, report-ID byte included; 0 when the collection has no input fields.
    uint16_t InputReportByteLength;
    uint16_t NumberLinkCollectionNodes; // the collection itself and every collection nested in it
    uint16_t NumberInputButtonCaps;
    uint16_t NumberInputValueCaps;
};

// A usage range, or one usage. For a single usage both views hold it in both places: UsageMin and UsageMax
// (Usage and Reserved1) are equal, so code that counts UsageMax - UsageMin + 1 gets 1.
struct HIDP_USAGE_RANGE {
    USAGE UsageMin, UsageMax;
    uint16_t StringMin, StringMax, DesignatorMin, DesignatorMax, DataIndexMin, DataIndexMax;
};
struct HIDP_USAGE_SINGLE {
    USAGE Usage, Reserved1;
    uint16_t StringIndex, Reserved2, DesignatorIndex, Reserved3, DataIndex, Reserved4;
};

// Strings, designators and aliases are not modelled: their fields are always 0.
struct HIDP_BUTTON_CAPS {
    USAGE UsagePage;
    uint8_t ReportID;
    uint8_t IsAlias;
    uint16_t BitField; // the data bits of the main item (constant, variable, relative, null state...)
    uint16_t LinkCollection; // index of the innermost collection holding the field, 0 for the top level
    USAGE LinkUsage;
    USAGE LinkUsagePage;
    uint8_t IsRange;
    uint8_t IsStringRange;
    uint8_t IsDesignatorRange;
    uint8_t IsAbsolute;
    uint16_t ReportCount; // fields of the main item this capability reads
    uint16_t Reserved2;
    uint32_t Reserved[9];
    union {
        HIDP_USAGE_RANGE Range;
        HIDP_USAGE_SINGLE NotRange;
    };
};

// Every value capability holds one usage (IsRange 0). When a main item has more fields than usages, the
// last usage's capability covers the remaining fields; the value calls read its first field.
struct HIDP_VALUE_CAPS {
    USAGE UsagePage;
    uint8_t ReportID;
    uint8_t IsAlias;
    uint16_t BitField;
    uint16_t LinkCollection;
    USAGE LinkUsage;
    USAGE LinkUsagePage;
    uint8_t IsRange;
    uint8_t IsStringRange;
    uint8_t IsDesignatorRange;
    uint8_t IsAbsolute;
    uint8_t HasNull;
    uint8_t Reserved;
    uint16_t BitSize;
    uint16_t ReportCount;
    uint16_t Reserved2[5];
    uint32_t UnitsExp;
    uint32_t Units;
    int32_t LogicalMin, LogicalMax;
    int32_t PhysicalMin, PhysicalMax; // both 0 when the descriptor declares no physical range
    union {
        HIDP_USAGE_RANGE Range;
        HIDP_USAGE_SINGLE NotRange;
    };
};

static_assert(sizeof(HIDP_BUTTON_CAPS) == 72 && sizeof(HIDP_VALUE_CAPS) == 72);

NTSTATUS HidP_GetCaps(PHIDP_PREPARSED_DATA preparsedData, HIDP_CAPS* capabilities);

// length: in, the room of the array; out, the number of capabilities copied.
NTSTATUS HidP_GetButtonCaps(HIDP_REPORT_TYPE reportType, HIDP_BUTTON_CAPS* buttonCaps, uint16_t* length,
                            PHIDP_PREPARSED_DATA preparsedData);
NTSTATUS HidP_GetValueCaps(HIDP_REPORT_TYPE reportType, HIDP_VALUE_CAPS* valueCaps, uint16_t* length,
                           PHIDP_PREPARSED_DATA preparsedData);

// The pressed buttons of every usage page in the report, capability by capability. linkCollection 0 takes
// every collection, another value only that one. usageLength: in, the room of the list; out, the number of
// pressed usages (more than the room with HIDP_STATUS_BUFFER_TOO_SMALL, when the list holds the first ones).
// A report of this collection that carries no buttons gives success and no usages.
NTSTATUS HidP_GetUsagesEx(HIDP_REPORT_TYPE reportType, uint16_t linkCollection, USAGE_AND_PAGE* buttonList,
                          uint32_t* usageLength, PHIDP_PREPARSED_DATA preparsedData, const char* report,
                          uint32_t reportLength);

// The field's bits as they stand, never sign-extended.
NTSTATUS HidP_GetUsageValue(HIDP_REPORT_TYPE reportType, USAGE usagePage, uint16_t linkCollection, USAGE usage,
                            uint32_t* usageValue, PHIDP_PREPARSED_DATA preparsedData, const char* report,
                            uint32_t reportLength);

// The field read as signed when its LogicalMin is negative, checked against the logical range and mapped
// onto the physical range (the logical range itself when no physical range is declared).
NTSTATUS HidP_GetScaledUsageValue(HIDP_REPORT_TYPE reportType, USAGE usagePage, uint16_t linkCollection,
                                  USAGE usage, int32_t* usageValue, PHIDP_PREPARSED_DATA preparsedData,
                                  const char* report, uint32_t reportLength);
