#include "assetgen.h"

// Placeholder while this family is being drawn; replaced by its owner.
void makeItems(const std::string&) {}
