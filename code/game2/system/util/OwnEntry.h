#pragma once
// Whether an owner class backs an entry of the interface it implements with its own code, or leaves it to
// the do-nothing default it derives from: a pointer to a member has the type of the class that declares
// the member, so &Owner::Entry is a pointer to a member of Owner only when Owner declares the entry
// itself. The census rows of an owner's entries probe with it, so an entry whose code is taken out goes
// back on its default row without anyone keeping a list.
#include <type_traits>

template <typename MemberPointer>
struct MemberClass;
template <typename R, typename C, typename... A>
struct MemberClass<R (C::*)(A...)> {
    using type = C;
};
template <typename R, typename C, typename... A>
struct MemberClass<R (C::*)(A...) const> {
    using type = C;
};

template <typename Owner, auto Entry>
inline constexpr bool kOwnEntry = std::is_same_v<typename MemberClass<decltype(Entry)>::type, Owner>;

// A census probe of one entry: the owner is the one installed and it backs the entry with its own code.
template <typename Owner, auto Entry, bool (*OwnerInstalled)()>
bool OwnEntryInstalled()
{
    return kOwnEntry<Owner, Entry> && OwnerInstalled();
}
