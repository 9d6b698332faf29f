/*
 * Formats and tests texts, reads numbers, enciphers stored passwords and reports errors to the
 * operator. The fixed-width functions measure with Largo and cut with TrasCaracteres, so widths
 * count UTF-8 characters and a cut does not fall inside one. Encripta and Desencripta share the
 * key, the HMAC and the key stream, and must change together or stored texts can no longer be
 * read. DialogoError first shows the message and then logs it with the operator's answer, using
 * the log path that is the object's only field.
 */
#include "platform/suite/util_general.h"

#include "platform/suite/numbers.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/suite/cipher_key.h"
#include "platform/suite/error_log.h"
#include "platform/ui/operator.h"
#include "platform/util/paths.h"
#include "platform/vb/error.h"
#include "platform/util/text.h"
#include "platform/util/shared_instance.h"

namespace platform::suite {
namespace {

// The bytes of the UTF-8 character that begins at `i` (a broken sequence
// counts byte by byte).
size_t BytesDelCaracter(const std::string& s, size_t i) {
    // The lead byte announces the length and each following byte must look like 10xxxxxx. For "ñ"
    // (C3 B1) the lead gives 2 and B1 passes, so 2; a C3 at the end of the text gives 1. The
    // result is at least 1, which keeps the loops of the callers moving.
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    for (size_t k = 1; k < n; ++k)
        if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// Where the character after the first `n` characters of `s` begins (its end
// when it has no more).
size_t TrasCaracteres(const std::string& s, size_t n) {
    // Returns a byte offset for substr, not a count of characters: for "añb" and n = 2 it goes 0,
    // 1, 3.
    size_t i = 0;
    for (; n > 0 && i < s.size(); --n) i += BytesDelCaracter(s, i);
    return i;
}

// The characters of a UTF-8 text.
size_t Largo(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) i += BytesDelCaracter(s, i);
    return n;
}

// ---- cipher ----

constexpr const char* kPrefijoCifrado = "Q1-";
// Part of the stored format: Desencripta separates the iv from the enciphered bytes at this
// offset.
constexpr int kLargoIv = 12;

// Hashing gives a key of 32 bytes whatever the length of the setting. The setting is asked for on
// each call and not kept here.
QByteArray ClaveCifrado() {
    const std::string configurada = ClaveCifradoConfigurada();
    const QByteArray clave =
        configurada.empty() ? QByteArray(kClaveCifradoPorDefecto) : QByteArray::fromStdString(configurada);
    return QCryptographicHash::hash(clave, QCryptographicHash::Sha256);
}

QByteArray Hmac(const QByteArray& clave, const QByteArray& mensaje) {
    return QMessageAuthenticationCode::hash(mensaje, clave, QCryptographicHash::Sha256);
}

// Each HMAC gives 32 bytes, so 40 bytes take two blocks, cut from 64. The counter makes the blocks
// differ, and its byte order is part of the stored format.
QByteArray Flujo(const QByteArray& clave, const QByteArray& iv, qsizetype largo) {
    QByteArray flujo;
    for (quint32 n = 0; flujo.size() < largo; ++n) {
        QByteArray bloque = QByteArrayLiteral("ks") + iv;
        bloque.append(static_cast<char>((n >> 24) & 0xFF));
        bloque.append(static_cast<char>((n >> 16) & 0xFF));
        bloque.append(static_cast<char>((n >> 8) & 0xFF));
        bloque.append(static_cast<char>(n & 0xFF));
        flujo += Hmac(clave, bloque);
    }
    flujo.truncate(largo);
    return flujo;
}

// The stream must be at least as long as the data. Applying the same stream twice restores the
// data, so both directions use this function.
QByteArray Xor(QByteArray datos, const QByteArray& flujo) {
    for (qsizetype i = 0; i < datos.size(); ++i) datos[i] = static_cast<char>(datos[i] ^ flujo[i]);
    return datos;
}

// The one refusal for a missing prefix, bad Base64, a text too short and a failed check, so the
// caller gets the same error for each.
[[noreturn]] void CifradoInvalido() {
    throw vb::Error(vb::err::kInvalidProcedureCall,
                    "La clave guardada no es valida para esta instalacion; ingresela nuevamente.");
}

}  // namespace

std::string UtilGeneral::AlineaDerecha(const std::string& texto, int ancho) const {
    if (ancho > 25) ancho = 25;
    if (ancho < 1) return {};
    const size_t largo = Largo(texto);
    const size_t n = static_cast<size_t>(ancho);
    // Skips the surplus at the front: "12345" in width 3 skips 2 characters and gives "345".
    if (largo >= n) return texto.substr(TrasCaracteres(texto, largo - n));
    return std::string(n - largo, ' ') + texto;
}

std::string UtilGeneral::LargoFijo(const std::string& texto, int largo) const {
    // Must come before the conversion to size_t, where a negative width would become a huge one.
    if (largo < 1) return {};
    const size_t caracteres = Largo(texto);
    const size_t n = static_cast<size_t>(largo);
    if (caracteres >= n) return texto.substr(0, TrasCaracteres(texto, n));
    return texto + std::string(n - caracteres, ' ');
}

std::string UtilGeneral::LargoMaximo(const std::string& texto, int largo) const {
    if (largo < 1) return {};
    const size_t n = static_cast<size_t>(largo);
    return Largo(texto) > n ? texto.substr(0, TrasCaracteres(texto, n)) : texto;
}

std::string UtilGeneral::RellenaConCeros(const std::string& codigo, long ancho) {
    const std::string t = platform::text::Trim(codigo);
    // Refusals return `codigo` untrimmed, while a filled code is built from the trimmed text: " 7
    // " in width 3 gives "007", but "-7" comes back as it was.
    if (ancho <= 0 || t.empty() || static_cast<long>(t.size()) >= ancho) return codigo;
    for (char c : t)
        if (c < '0' || c > '9') return codigo;
    return std::string(static_cast<size_t>(ancho) - t.size(), '0') + t;
}

bool UtilGeneral::EsNumero(const std::string& texto, bool SeparadorUnico, bool BlancosAlrededor) {
    const std::string t = BlancosAlrededor ? platform::text::Trim(texto) : texto;
    size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    bool digito = false, separador = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            digito = true;
        } else if (c == '.' || c == ',') {
            // Both signs share one flag, so "1.234,5" is refused with `SeparadorUnico` and
            // accepted without it. Their position is not checked: ".5" and "5." pass, while a sign
            // with no digit does not.
            if (SeparadorUnico && separador) return false;
            separador = true;
        } else {
            return false;
        }
    }
    return digito;
}

ado::Currency UtilGeneral::ConvierteMoneda(const std::string& texto) const {
    // A text that is not a number gives 0.
    if (auto c = ado::Currency::Parse(NumeroNormalizado(texto))) return *c;
    return {};
}

ado::Value UtilGeneral::ValorNoNulo(const ado::Value& v) const {
    if (v.IsNull() || v.IsEmpty()) return ado::Value(std::string());
    return v;
}

ado::Value UtilGeneral::ValorNoNulo(const ado::Field& f) const {
    try {
        return ValorNoNulo(f.GetValue());
    } catch (...) {
        // Called first so that an exception it passes on is not swallowed and turned into an empty
        // text.
        vb::RethrowIfUnwind();
        return ado::Value(std::string());
    }
}

void UtilGeneral::CuentaPalabras(const std::string& texto, long& cuenta) const {
    cuenta = 0;
    bool enPalabra = false;
    for (char c : texto) {
        const bool blanco = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        // Counts only the step from blank to word, so repeated blanks add nothing: " ab  c" gives
        // 2.
        if (!blanco && !enPalabra) ++cuenta;
        enPalabra = !blanco;
    }
}

std::string UtilGeneral::QuitaCaracteres(std::string& texto, const std::string& c1, const std::string& c2,
                                         const std::string& c3) const {
    std::string out = texto;
    for (const std::string* c : {&c1, &c2, &c3}) {
        // An empty text would be found again at the same position and the loop below would not
        // end.
        if (c->empty()) continue;
        size_t p = out.find(*c);
        if (p == std::string::npos) continue;
        std::string r;
        size_t i = 0;
        // Copies the stretches between matches; the append after the loop adds what follows the
        // last one.
        for (; p != std::string::npos; i = p + c->size(), p = out.find(*c, i)) r.append(out, i, p - i);
        r.append(out, i, std::string::npos);
        out = std::move(r);
    }
    return out;
}

std::string UtilGeneral::Reemplaza(const std::string& texto, const std::string& buscar,
                                   const std::string& reemplazo) const {
    if (buscar.empty()) return texto;
    std::string out;
    size_t i = 0;
    // The search goes on in the original text after each match, so the replacement is not searched
    // again: "a" replaced by "aa" ends normally.
    for (size_t p; (p = texto.find(buscar, i)) != std::string::npos; i = p + buscar.size()) {
        out.append(texto, i, p - i);
        out += reemplazo;
    }
    out.append(texto, i, std::string::npos);
    return out;
}

std::string AnchoFijo(const std::string& texto, int ancho) {
    const std::string codigo = text::Trim(texto);
    if (ancho < 1) return codigo;
    const size_t n = static_cast<size_t>(ancho);
    const size_t largo = Largo(codigo);
    if (largo >= n) return codigo;
    // "12" in width 4 becomes "  12" and "A1" becomes "A1  ". A signed code such as "-1" is not
    // digits only, so it is filled on the right.
    if (SoloDigitos(codigo)) return std::string(n - largo, ' ') + codigo;
    return codigo + std::string(n - largo, ' ');
}

int UtilGeneral::DialogoError(const vb::ErrObject& err, const ado::Value& botones, const std::string& rutina) {
    if (err.Number == 0) return 0;
    // The description goes through OcultaSecretos here, before the message reaches either the
    // dialog or the log.
    const std::string mensaje = "Ha ocurrido el Siguiente Error (" + std::to_string(err.Number) + ") " +
                                OcultaSecretos(text::Trim(err.Description));
    const std::string textoRutina = rutina.empty() ? std::string() : " - " + rutina;
    const std::string titulo = err.Source + textoRutina + " Aviso al operador!!!";
    int estilo = platform::ui::vbAbortRetryIgnore + platform::ui::vbCritical;
    if (!botones.IsEmpty() && !botones.IsNull()) {
        try {
            // Assigned only when the conversion succeeds; a value that cannot be read as a number
            // leaves the default style.
            estilo = static_cast<int>(botones.ToInt());
        } catch (...) {
            vb::RethrowIfUnwind();
        }
    }
    const int respuesta = platform::ui::MsgBox(mensaje, estilo, titulo);
    const std::string ruta = logErrores_.empty() ? CarpetaLogErrores() + "BVERR.LOG" : logErrores_;
    AppendErrorLogLine(ruta, textoRutina, mensaje, respuesta);
    return respuesta;
}

std::string UtilGeneral::Encripta(const std::string& plano) const {
    if (plano.empty()) return {};
    const QByteArray clave = ClaveCifrado();
    const QByteArray p(plano.data(), static_cast<qsizetype>(plano.size()));
    // Computed from the plain text before enciphering, because the stream depends on it. The
    // labels "iv" and "ks" keep the two uses of the same key apart. A password of 5 bytes gives 12
    // + 5 = 17 bytes, so 24 Base64 characters and 27 with the prefix.
    const QByteArray iv = Hmac(clave, QByteArrayLiteral("iv") + p).left(kLargoIv);
    const QByteArray cifrado = iv + Xor(p, Flujo(clave, iv, p.size()));
    return kPrefijoCifrado + cifrado.toBase64().toStdString();
}

std::string UtilGeneral::Desencripta(const std::string& cifrado) const {
    if (cifrado.empty()) return {};
    const std::string prefijo = kPrefijoCifrado;
    if (cifrado.compare(0, prefijo.size(), prefijo) != 0) CifradoInvalido();
    const QByteArray b64 = QByteArray::fromStdString(cifrado.substr(prefijo.size()));
    const auto decod = QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
    // Exactly 12 bytes are refused too: Encripta returns an empty text before enciphering, so at
    // least one byte follows the iv.
    if (!decod || decod.decoded.size() <= kLargoIv) CifradoInvalido();
    const QByteArray iv = decod.decoded.left(kLargoIv);
    const QByteArray c = decod.decoded.mid(kLargoIv);
    const QByteArray clave = ClaveCifrado();
    const QByteArray p = Xor(c, Flujo(clave, iv, c.size()));
    // The iv doubles as the check. It can be computed again only from the deciphered text, and
    // another key or a changed byte gives a different one, so `p` must not be used before this
    // test.
    if (Hmac(clave, QByteArrayLiteral("iv") + p).left(kLargoIv) != iv) CifradoInvalido();
    return p.toStdString();
}

std::string UtilGeneral::DesencriptaOTal(const std::string& guardada) const {
    try {
        return Desencripta(guardada);
    } catch (const vb::Error&) {
        // The caller is not told which case it got: a text with the prefix but made under another
        // key also comes back as stored.
        return guardada;
    }
}

std::string UtilGeneral::RutaConBarra(std::string& ruta) const {
    std::string r = ruta;
    if (!r.empty() && (r.back() == '/' || r.back() == '\\')) {
        const char barra = r.back();
        while (r.size() > 1 && r[r.size() - 2] == barra) r.pop_back();
        // The separator itself is kept: "/a//" gives "/a/" and "//" gives "/". An empty path gets
        // "/" below.
        return r;
    }
    const bool soloInvertidas = r.find('\\') != std::string::npos && r.find('/') == std::string::npos;
    return r + (soloInvertidas ? '\\' : '/');
}

UtilGeneral& gUtilGeneral() { return platform::InstanciaCompartida<UtilGeneral>::Obtiene(); }

void LiberaUtilGeneral() { platform::InstanciaCompartida<UtilGeneral>::Libera(); }

bool SoloDigitos(const std::string& texto) {
    return !texto.empty() && texto.find_first_not_of("0123456789") == std::string::npos;
}

bool EsEntero(const std::string& texto) {
    const std::string t = platform::text::Trim(texto);
    const size_t signo = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    // A sign alone leaves an empty text, which SoloDigitos refuses.
    return SoloDigitos(t.substr(signo));
}

std::optional<long long> NumeroEntero(const std::string& texto) {
    if (!EsEntero(texto)) return std::nullopt;
    const std::string t = platform::text::Trim(texto);
    const size_t signo = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    // Eighteen digits always fit in a long long, whose limit has 19, so stoll cannot overflow.
    // Leading zeros count towards the 18.
    if (t.size() - signo > 18) return std::nullopt;
    return std::stoll(t);
}

}  // namespace platform::suite
