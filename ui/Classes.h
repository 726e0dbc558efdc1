#pragma once
// The base of the window layer: objects, components with an owner that frees them, small sets,
// and the notify-event form that every click handler has.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

// The plain handler form: the sender, nothing else.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// A set over a small enumeration, written like the platform's sets: {fsBold, fsUnderline}.
template <class E> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> elements) {
        for (E e : elements)
            Bits |= Bit(e);
    }
    constexpr bool Contains(E e) const { return (Bits & Bit(e)) != 0; }
    constexpr bool Empty() const { return Bits == 0; }
    constexpr TSet& Include(E e) {
        Bits |= Bit(e);
        return *this;
    }
    constexpr TSet& Exclude(E e) {
        Bits &= ~Bit(e);
        return *this;
    }
    friend constexpr bool operator==(TSet, TSet) = default;

private:
    static constexpr std::uint32_t Bit(E e) { return std::uint32_t{1} << static_cast<unsigned>(e); }
    std::uint32_t Bits = 0;
};

template <class E> std::ostream& operator<<(std::ostream& out, TSet<E> set) {
    out << '{';
    const char* separator = "";
    for (unsigned i = 0; i < 32; ++i) {
        if (set.Contains(static_cast<E>(i))) {
            out << separator << i;
            separator = ",";
        }
    }
    return out << '}';
}

// The modifier and mouse-button state that key and mouse events carry.
enum TShiftStateElement { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateElement>;

// A component has an owner; the owner frees its components when it is freed, last created
// first. A component freed on its own leaves its owner's list.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    const std::vector<TComponent*>& Components() const { return FComponents; }

    // The designer-style name ("Edit1"); the backend gives it to the real widget as its object
    // name, which accessibility tools and test output show.
    const std::string& Name() const { return FName; }
    virtual void Name(const std::string& AName) { FName = AName; }

protected:
    // Frees the owned components now; derived destructors call it while they are still whole.
    void DestroyComponents();

private:
    void Remove(TComponent* component);

    TComponent* FOwner;
    std::vector<TComponent*> FComponents;
    std::string FName;
};
