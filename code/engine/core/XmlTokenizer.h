#pragma once
// The event-driven XML reader: walks a UTF-16 text and reports what it finds to handlers, with no tree in
// memory. Each element's start event chooses the handler that receives that element's attributes,
// content and end, so handlers can be swapped element by element. Failures are numbered codes with fixed
// texts; a handler stops the parse by storing a code of its own (above 1000 reads as an abort).
// A tokenizer parses its text once, on one thread, and takes no lock.
#include <cstdint>

#include "engine/core/WideString.h"
#include "engine/core/WideStringBuilder.h"

class XmlTokenizer;

class XmlHandler {
public:
    enum Event : int32_t {
        kStartElement = 0,   // a start tag's name has been read; the result handles the element (null: the tokenizer)
        kAttribute = 1,      // an attribute and its decoded value
        kStartTagEnd = 2,    // ">" or "/>" closed the start tag
        kCharacterData = 3,  // a run of decoded text inside an element, untrimmed
        kEndElement = 4,     // the end tag, or "/>"
    };

    // element is the current element's name; attribute and value are zero-terminated or null. Only the
    // result of kStartElement is used.
    virtual XmlHandler* OnEvent(XmlTokenizer& tokenizer, int32_t event, const WideString& element,
        const char16_t* attribute, const char16_t* value) = 0;

protected:
    ~XmlHandler() = default;
};

// A function with its context, called with the context first; both null means unbound.
struct XmlEventCallback {
    using Function = XmlHandler* (*)(void* context, XmlTokenizer& tokenizer, int32_t event,
        const WideString& element, const char16_t* attribute, const char16_t* value);
    void* context = nullptr;
    Function function = nullptr;
};

class XmlTokenizer : public XmlHandler {
public:
    enum Error : int32_t {
        kNone = 0,
        kNotStarted = 1,
        kOutOfMemory = 2,
        kUnexpectedEnd = 3,
        kBadAmpersand = 4,
        kGreaterThanExpected = 5,
        kQuoteExpected = 6,
        kBadHandler = 7,
        kNotInitialized = 8,
        kNoDocumentTag = 9,
        kMismatchedEndTag = 10,
        kAttributeExpected = 11,
        kEqualSignExpected = 12,
        kFirstAbortCode = 1001,
    };

    // The token kinds of the text.
    enum TokenKind : uint32_t {
        kStartTag = 0,
        kStartTagClose = 1,
        kEndTag = 2,
        kProcessingInstruction = 3,
        kDocumentType = 4,
        kComment = 5,
        kAttributeToken = 6,
        kCharacters = 7,
        kOtherMarkup = 8,
    };

    // Elements nested deeper than this end the parse with kOutOfMemory: each level takes a call frame,
    // and hostile text must not be able to exhaust the stack.
    static constexpr uint32_t kMaxDepth = 256;

    explicit XmlTokenizer(const WideString& text);

    // False for an empty text (nothing changes); otherwise the tokenizer is ready to parse it.
    bool SetText(const WideString& text);
    // Parses the document's root element with handler at the top (null: the tokenizer itself). Nothing
    // after the root is read. False with the error code set on failure; a second parse without a new
    // text fails with kNotInitialized.
    bool Parse(XmlHandler* handler);

    int32_t ErrorCode() const { return errorCode; }
    // How a handler stops the parse.
    void SetErrorCode(int32_t code) { errorCode = code; }
    // The fixed text of the error code; null for kNone.
    const char* GetErrorText() const;
    // Where the parse stands (or stopped): the index of the next unit and the line ends passed.
    int32_t Position() const { return position; }
    int32_t LineNumber() const { return lineNumber; }

    void BindCallback(const XmlEventCallback& bound) { callback = bound; }
    // Forwards the event to the bound callback; unbound, it ignores the event and returns null.
    XmlHandler* OnEvent(XmlTokenizer& tokenizer, int32_t event, const WideString& element,
        const char16_t* attribute, const char16_t* value) override;

private:
    int32_t Peek(uint32_t ahead = 0) const;
    bool At(const char16_t* units) const;
    void Advance(uint32_t n = 1);
    bool Fail(int32_t code);
    bool SkipWhitespace();
    bool AppendChar();
    bool ReadUntil(const char16_t* marker);
    bool ReadToken();
    bool ReadStartTagToken();
    bool ParseElement(XmlHandler* parent, uint32_t depth);
    void ClearBuffer()
    {
        buffer.count = 0;
        if (buffer.units != nullptr)
            buffer.units[0] = 0;
    }
    const char16_t* BufferText() const { return buffer.units != nullptr ? buffer.units : u""; }

    int32_t errorCode = kNotStarted;
    WideStringBuilder buffer;
    uint32_t tokenKind = kStartTag;
    WideString attributeName;
    WideString text;
    int32_t position = 0;
    int32_t lineNumber = 0;
    XmlEventCallback callback;
};
