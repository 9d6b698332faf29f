// The key of the stored-password cipher (UtilGeneral::Encripta / Desencripta).
#pragma once

#include <string>

namespace platform::suite {

// Where the family INI file keeps the key: [Cifrado] ClaveCifrado=…
inline constexpr const char* kSeccionCifrado = "Cifrado";
inline constexpr const char* kClaveCifradoIni = "ClaveCifrado";

// The configured key: QUENDARIL_CLAVE_CIFRADO of the environment, else the key
// of the family INI file; empty when neither is set (the cipher then uses its
// built-in key).
std::string ClaveCifradoConfigurada();

// When no key is configured, writes a new one into the family INI file: 32
// bytes of the system's random source as 64 hex digits. True when it wrote a
// key, false when one was configured already (left alone). Throws
// std::runtime_error when no random bytes can be had or the file cannot be
// written.
bool CreaClaveCifradoSiFalta();

}  // namespace platform::suite
