#include "engine/core/TypedValue.h"

#include <cstdlib>
#include <new>

#include "engine/core/Format.h"

namespace {

// The values of one kind, keyed by their owners' addresses: 128 buckets by Fibonacci hashing of the
// address, new entries at the head of their bucket.
template <typename K>
class KindTable {
public:
    KindTable() = default;
    KindTable(const KindTable&) = delete;
    KindTable& operator=(const KindTable&) = delete;
    ~KindTable()
    {
        for (Entry*& head : buckets) {
            while (head != nullptr) {
                Entry* next = head->next;
                delete head;
                head = next;
            }
        }
    }

    const K* Find(const TypedValue* owner) const
    {
        for (const Entry* entry = buckets[Bucket(owner)]; entry != nullptr; entry = entry->next)
            if (entry->owner == owner)
                return &entry->value;
        return nullptr;
    }

    // The owner's entry, made empty at the head of its bucket when it has none.
    K& Slot(const TypedValue* owner)
    {
        Entry*& head = buckets[Bucket(owner)];
        for (Entry* entry = head; entry != nullptr; entry = entry->next)
            if (entry->owner == owner)
                return entry->value;
        auto* entry = new Entry{owner, K(), head};
        head = entry;
        ++count;
        return entry->value;
    }

    bool Remove(const TypedValue* owner)
    {
        for (Entry** link = &buckets[Bucket(owner)]; *link != nullptr; link = &(*link)->next) {
            Entry* entry = *link;
            if (entry->owner == owner) {
                *link = entry->next;
                delete entry;
                --count;
                return true;
            }
        }
        return false;
    }

    uint32_t Count() const { return count; }

private:
    struct Entry {
        const TypedValue* owner;
        K value;
        Entry* next;
    };

    static uint32_t Bucket(const TypedValue* owner)
    {
        return (uint32_t(reinterpret_cast<uintptr_t>(owner)) * 0x9E3779B9u) >> 25;
    }

    uint32_t count = 0;
    Entry* buckets[128] = {};
};

// A list of converters behind a sentinel head, emptied at exit.
template <typename Function>
class ConverterList {
public:
    struct Node {
        Node* previous;
        Node* next;
        void* context;
        Function function;
    };

    ConverterList() { head.previous = head.next = &head; }
    ConverterList(const ConverterList&) = delete;
    ConverterList& operator=(const ConverterList&) = delete;
    ~ConverterList()
    {
        while (head.next != &head)
            Unlink(head.next);
    }

    void Append(void* context, Function function)
    {
        auto* node = new Node{head.previous, &head, context, function};
        head.previous->next = node;
        head.previous = node;
    }

    void Remove(void* context, Function function)
    {
        for (Node* node = head.next; node != &head; node = node->next) {
            if (node->context == context && node->function == function) {
                Unlink(node);
                return;
            }
        }
    }

    // The first converter in order that handles the call.
    template <typename... Args>
    bool Call(Args&&... args) const
    {
        for (const Node* node = head.next; node != &head; node = node->next) {
            // An entry without a function (the empty pair among them) has nothing to call.
            if (node->function != nullptr && node->function(node->context, args...))
                return true;
        }
        return false;
    }

private:
    void Unlink(Node* node)
    {
        node->previous->next = node->next;
        node->next->previous = node->previous;
        delete node;
    }

    Node head{};
};

ConverterList<TypedValueParser>& Parsers()
{
    static ConverterList<TypedValueParser> list;
    return list;
}

ConverterList<TypedValuePrinter>& Printers()
{
    static ConverterList<TypedValuePrinter> list;
    return list;
}

} // namespace

template <typename K>
class TypedValueKindOf final : public TypedValueKind {
public:
    static const TypedValueKindOf& Instance()
    {
        static const TypedValueKindOf kind;
        return kind;
    }

    static KindTable<K>& Table()
    {
        static KindTable<K> table;
        return table;
    }

    void Store(TypedValue& owner, const K& value) const
    {
        Table().Slot(&owner) = value;
        if (owner.kind != nullptr && owner.kind != this)
            owner.kind->Destroy(owner);
        owner.kind = this;
    }

    void Destroy(TypedValue& owner) const override { Table().Remove(&owner); }

    void Copy(const TypedValue& source, TypedValue& target) const override
    {
        const K* value = Table().Find(&source);
        Store(target, value != nullptr ? *value : K());
    }
};

TypedValue& TypedValue::operator=(const TypedValue& other)
{
    if (this == &other)
        return *this;
    if (other.kind != nullptr) {
        other.kind->Copy(other, *this);
    } else if (kind != nullptr) {
        kind->Destroy(*this);
        kind = nullptr;
    }
    return *this;
}

TypedValue::~TypedValue()
{
    if (kind != nullptr)
        kind->Destroy(*this);
}

void TypedValue::Set(const String& value)
{
    TypedValueKindOf<String>::Instance().Store(*this, value);
}

void TypedValue::Set(bool value)
{
    TypedValueKindOf<bool>::Instance().Store(*this, value);
}

void TypedValue::Set(int32_t value)
{
    TypedValueKindOf<int32_t>::Instance().Store(*this, value);
}

void TypedValue::Set(float value)
{
    TypedValueKindOf<float>::Instance().Store(*this, value);
}

template <typename K>
bool TypedValue::Is() const
{
    return TypedValueKindOf<K>::Table().Find(this) != nullptr;
}

template <typename K>
K TypedValue::Get() const
{
    const K* value = TypedValueKindOf<K>::Table().Find(this);
    return value != nullptr ? *value : K();
}

template bool TypedValue::Is<String>() const;
template bool TypedValue::Is<bool>() const;
template bool TypedValue::Is<int32_t>() const;
template bool TypedValue::Is<float>() const;
template String TypedValue::Get<String>() const;
template bool TypedValue::Get<bool>() const;
template int32_t TypedValue::Get<int32_t>() const;
template float TypedValue::Get<float>() const;

bool TypedValue::ToText(const TypedValue& value, String& out)
{
    if (value.Is<String>()) {
        out = "String(" + value.Get<String>() + ')';
    } else if (value.Is<bool>()) {
        out = value.Get<bool>() ? "bool(true)" : "bool(false)";
    } else if (value.Is<int32_t>()) {
        out = String::Format("long(%d)", value.Get<int32_t>());
    } else if (value.Is<float>()) {
        out = String::Format("float(%f)", double(value.Get<float>()));
    } else {
        return Printers().Call(value, out);
    }
    return true;
}

bool TypedValue::FromText(const String& text, TypedValue& out)
{
    const char* chars = text.CStr();
    TypedValue read;
    if (text.StartsWith("String(")) {
        // The last character closes the form whatever it is; "String(" alone is the empty string.
        const uint32_t length = text.Length();
        read.Set(length > 7 ? text.Substring(7, int32_t(length - 8)) : String());
    } else if (text.StartsWith("bool(")) {
        read.Set(chars[5] == 't');
    } else if (text.StartsWith("long(")) {
        // long is 32 bits here; strtol saturates instead of overflowing.
        read.Set(int32_t(strtol(chars + 5, nullptr, 10)));
    } else if (text.StartsWith("float(")) {
        read.Set(float(StrToDouble(chars + 6)));
    } else {
        return Parsers().Call(text, out);
    }
    out = read;
    return true;
}

void TypedValue::AddParser(void* context, TypedValueParser parser)
{
    Parsers().Append(context, parser);
}

void TypedValue::AddPrinter(void* context, TypedValuePrinter printer)
{
    Printers().Append(context, printer);
}

void TypedValue::RemoveParser(void* context, TypedValueParser parser)
{
    Parsers().Remove(context, parser);
}

void TypedValue::RemovePrinter(void* context, TypedValuePrinter printer)
{
    Printers().Remove(context, printer);
}
