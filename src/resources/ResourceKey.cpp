/*
 * Defines the key's virtual destructor out of line, with default behaviour.
 */
#include "resources/ResourceKey.h"

ResourceKey::~ResourceKey() = default;
