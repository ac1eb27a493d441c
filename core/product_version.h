#pragma once
// The product's name and version, written once for the code (core/product.h) and for the
// version resources (resources/*.rc), which read only the preprocessor.
#define PIXMERLE_NAME "Pixmerle"
#define PIXMERLE_VERSION_MAJOR 1
#define PIXMERLE_VERSION_MINOR 4
#define PIXMERLE_VERSION_TEXT "1.4"
#define PIXMERLE_FILE_VERSION_TEXT "1.4.0.0"
