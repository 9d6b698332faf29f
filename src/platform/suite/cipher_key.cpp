/*
 * Finds the key of the stored-password cipher and creates one when there is none. Creation first
 * asks the same lookup that readers use, so a key set in either place is left alone.
 */
#include "platform/suite/cipher_key.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "platform/suite/ini_reader.h"
#include "platform/util/text.h"

namespace platform::suite {
namespace {

// `n` bytes of the kernel's random source, as hex digits.
std::string HexAlAzar(std::size_t n) {
    std::string bytes(n, '\0');
    for (std::size_t hecho = 0; hecho < n;) {
        // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // goes on from `hecho`.
        const ssize_t r = ::getrandom(bytes.data() + hecho, n - hecho, 0);
        if (r < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("no random bytes for the cipher key");
        }
        hecho += static_cast<std::size_t>(r);
    }
    static const char kDigitos[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char b : bytes) {
        // High half first: byte 0x3A gives "3a".
        hex += kDigitos[b >> 4];
        hex += kDigitos[b & 0x0F];
    }
    return hex;
}

}  // namespace

std::string ClaveCifradoConfigurada() {
    // A variable that is set but empty counts as not set, and the INI file is read instead.
    if (const char* env = std::getenv("QUENDARIL_CLAVE_CIFRADO"); env && *env) return env;
    return text::TrimSpace(gLectorIni().LeeValor(kIniFamilia, kSeccionCifrado, kClaveCifradoIni));
}

bool CreaClaveCifradoSiFalta() {
    if (!ClaveCifradoConfigurada().empty()) return false;
    if (!gLectorIni().EscribeValor(kIniFamilia, kSeccionCifrado, kClaveCifradoIni, HexAlAzar(32)))
        throw std::runtime_error("cannot write the cipher key into " + std::string(kIniFamilia));
    return true;
}

}  // namespace platform::suite
