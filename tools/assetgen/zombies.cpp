#include "assetgen.h"

// Placeholder while this family is being drawn; replaced by its owner.
void makeZombies(const std::string&) {}
