#pragma once

#include "base/Failure.h"

/// A record store operation that failed, with the engine's message.
class StoreError : public Failure
{
public:
    using Failure::Failure;
};
