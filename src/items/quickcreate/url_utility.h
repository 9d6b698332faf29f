// URL escaping of the product-information client, as the service expects it:
// characters that may not stand in a URL become "%" and two hexadecimal digits
// of their Latin-1 byte.
#pragma once

#include <string>

namespace items::quickcreate {

// Escapes blanks, "%", control characters, characters beyond ASCII and
// " < > \ ^ ` { | } as %XX of their Latin-1 byte (a character beyond Latin-1
// as %3F), up to the first "?" or "#"; the rest is left as it is. With
// spacePlus, every "+" then becomes "%2B" and every blank left "+". A text of
// more than 2048 characters raises vb::Error -2147166464 "URL parameter too
// long" (source "URLUtility.URLEncode").
std::string URLEncode(const std::string& texto, bool spacePlus);

// With spacePlus every "+" first becomes a blank; then every "%" followed by
// two hexadecimal digits becomes that Latin-1 character.
std::string URLDecode(const std::string& texto, bool spacePlus);

// Raises URLEncode's "URL parameter too long" when the text has more than
// 2048 characters.
void CompruebaLargoURL(const std::string& texto);

// One part of a path escaped as URLEncode escapes with spacePlus, "/", "?"
// and "#" included, so that it stays one part of the address.
std::string URLEncodeSegmento(const std::string& texto);

}  // namespace items::quickcreate
