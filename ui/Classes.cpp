#include "Classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
    if (FOwner != nullptr)
        FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (FOwner != nullptr)
        FOwner->Remove(this);
}

void TComponent::DestroyComponents() {
    // Last created first, as the platform does; each one leaves the list as it goes.
    while (!FComponents.empty())
        delete FComponents.back();
}

void TComponent::Remove(TComponent* component) {
    auto found = std::find(FComponents.begin(), FComponents.end(), component);
    if (found != FComponents.end())
        FComponents.erase(found);
}
