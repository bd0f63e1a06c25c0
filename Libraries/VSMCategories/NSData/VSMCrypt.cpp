#include "Libraries/VSMCategories/NSData/VSMCrypt.h"

#include <openssl/evp.h>

#include <cstdio>

namespace VSMCrypt {

std::string md5(const Bytes& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &size, EVP_md5(), nullptr) != 1)
        return {};
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

} // namespace VSMCrypt
