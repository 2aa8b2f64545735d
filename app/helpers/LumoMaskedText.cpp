/*
 * Wipes the plain text on destruction with a call the compiler keeps.
 */
#include "app/helpers/LumoMaskedText.h"

#include <openssl/crypto.h>

LumoUnmaskedText::~LumoUnmaskedText() { OPENSSL_cleanse(text_.data(), text_.size()); }
