#include "forms/component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner)
{
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    // Each owned component takes itself off this list as it is destroyed; the newest goes first.
    while (!components_.empty())
        delete components_.back();
    if (owner_)
        std::erase(owner_->components_, this);
}
