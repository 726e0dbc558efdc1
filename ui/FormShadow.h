#pragma once
// Our stand-in for TLMDFormShadow: a drop shadow along the right and bottom edges of its
// owner form, outside the frame. It moves with the form and is not shown while the form is
// hidden, minimised or maximised.

#include "Classes.h"
#include "Graphics.h"

#include <functional>
#include <memory>

enum TLMDShadowStyle { hssSolid };

class TLMDShadow {
public:
    // The shadow's width in pixels: offset this far down on the right edge and this far right
    // on the bottom edge.
    int Depth() const { return FDepth; }
    void Depth(int ADepth);
    TColor Color() const { return FColor; }
    void Color(TColor AColor);
    TLMDShadowStyle Style() const { return FStyle; }
    void Style(TLMDShadowStyle AStyle);

    std::function<void()> OnChange;

private:
    void Changed();

    int FDepth = 4;
    TColor FColor = clBtnShadow;
    TLMDShadowStyle FStyle = hssSolid;
};

class TForm;

// The owner must be a form: new TLMDFormShadow(this) in the form's constructor.
class TLMDFormShadow : public TComponent {
public:
    explicit TLMDFormShadow(TComponent* AOwner);
    ~TLMDFormShadow() override;

    const std::unique_ptr<TLMDShadow> Shadow;
    bool Enabled() const { return FEnabled; }
    void Enabled(bool AEnabled);
    // The form it stands under: its owner, when that is a form; with none, no shadow is drawn.
    TForm* Form() const { return FForm; }

    struct TNative;
    // Each backend defines it where its TNative is whole.
    struct TNativeDeleter {
        void operator()(TNative* native) const;
    };
    TNative& Native() const { return *FNative; }

private:
    std::unique_ptr<TNative, TNativeDeleter> FNative;
    TForm* const FForm;
    bool FEnabled = true;
};
