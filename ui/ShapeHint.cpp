/*
 * Each shape hint enters a shared list when constructed and leaves it when destroyed. Current()
 * searches that list anew at every call, so disabling the newest hint hands over to the next older
 * enabled one.
 */
#include "ShapeHint.h"

#include <algorithm>
#include <vector>

namespace {

// The shape hints alive, newest last: the newest enabled one shows the hints.
std::vector<TLMDShapeHint*>& Alive() {
    // Built at the first call, so it exists before any hint is registered.
    static std::vector<TLMDShapeHint*> alive;
    return alive;
}

} // namespace

TLMDShapeHint::TLMDShapeHint(TComponent* AOwner)
    : TComponent(AOwner), Font(std::make_unique<TFont>()) {
    Font->Color(clInfoText);
    Alive().push_back(this);
}

TLMDShapeHint::~TLMDShapeHint() {
    auto& alive = Alive();
    alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
}

TLMDShapeHint* TLMDShapeHint::Current() {
    const auto& alive = Alive();
    const auto newest = std::find_if(alive.rbegin(), alive.rend(),
                                     [](const TLMDShapeHint* hint) { return hint->Enabled(); });
    return newest != alive.rend() ? *newest : nullptr;
}
