#include "assetgen.h"

// Placeholder while this family is being drawn; replaced by its owner.
void makeAlmanacPages(const std::string&) {}
