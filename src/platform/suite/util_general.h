// UtilGeneral: the suite's general utility library (conversions, fixed-width
// text, splitting and replacing, stored-password cipher, the error dialog).
//
// Stored-password cipher (Encripta / Desencripta). Our own; passwords stored by
// another implementation must be entered again. The key is the setting
// QUENDARIL_CLAVE_CIFRADO (environment), else [Cifrado] ClaveCifrado of the
// family INI file (cipher_key.h; quendaril-dbinit writes a random one); when
// neither is set, the built-in key kClaveCifradoPorDefecto is used. Every
// installation that shares a database, a BASES.TXT or an INI file must use the
// same key.
//   Encripta(p) = "Q1-" + Base64(iv || c), where
//     iv = HMAC-SHA256(K, "iv" || p), first 12 bytes (the same text always gives
//          the same enciphered text, and a changed text or key is detected);
//     c  = p XOR the stream HMAC-SHA256(K, "ks" || iv || n) for n = 0, 1, …
//          (n as 4 bytes, big-endian), K = SHA-256 of the key.
//   The enciphered text holds only [A-Za-z0-9+/=-]: no comma, quote or line break.
//   Encripta("") is "" and Desencripta("") is "". Desencripta of a text that is
//   not such a cipher text, or was made with another key, raises vb::Error 5.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/ado.h"
#include "platform/vb/error.h"

class QObject;
class QWidget;

namespace platform::suite {

// The code in the fixed width of the suite's code columns, as the database
// stores it: a code of digits only is right-aligned ("1" -> "   1"), any other
// code is filled with blanks on the right; blanks around the code do not
// count, and a code longer than the width comes back trimmed but whole.
std::string AnchoFijo(const std::string& texto, int ancho);

// The whole-number readings of a text. SoloDigitos: one or more digits 0-9 and
// nothing else. EsEntero: blanks around it aside, digits after at most one
// sign. NumeroEntero: the value of such a text of up to 18 digits, else
// nothing.
bool SoloDigitos(const std::string& texto);
bool EsEntero(const std::string& texto);
std::optional<long long> NumeroEntero(const std::string& texto);

// The character of code 255 of the suite's code page ("ÿ", two bytes in UTF-8): the
// voucher engine's mark after list separators and before some record types.
inline constexpr const char* kCaracter255 = "\xC3\xBF";

inline constexpr const char* kClaveCifradoPorDefecto = "Quendaril/ZT471ko/clave-de-instalacion";

class UtilGeneral {
public:
    // The text right-aligned in exactly `ancho` characters (1 to 25; a wider
    // width is taken as 25): filled with blanks on the left, or cut to its
    // last `ancho` characters when longer.
    std::string AlineaDerecha(const std::string& texto, int ancho) const;
    // The text cut or filled with blanks on the right to `largo` characters.
    std::string LargoFijo(const std::string& texto, int largo) const;
    // The text cut to at most `largo` characters, never filled.
    std::string LargoMaximo(const std::string& texto, int largo) const;
    // Amount from text; "" (or blanks) gives 0. With both "," and "." the last
    // of them is the decimal point and the other separates thousands; a sign that
    // appears once is the decimal point, one that appears several times separates
    // thousands ("1.234,5", "1,234.5" and "1234,5" are all 1234.5). Four decimals,
    // more round half to even. Not a number gives 0. `texto` is not changed.
    ado::Currency ConvierteMoneda(const std::string& texto) const;
    // The value, a Null or Empty giving ""; never an error (a field that cannot
    // be read, at BOF/EOF for instance, gives "" too).
    ado::Value ValorNoNulo(const ado::Value& v) const;
    ado::Value ValorNoNulo(const ado::Field& f) const;
    // Sets `cuenta` to the number of words of the text (runs of characters
    // other than blanks, tabs, carriage returns and line feeds).
    void CuentaPalabras(const std::string& texto, long& cuenta) const;
    // The text without every occurrence of the given one-character texts (a
    // character may take several bytes); `texto` itself is not changed.
    std::string QuitaCaracteres(std::string& texto, const std::string& c1, const std::string& c2 = {},
                                const std::string& c3 = {}) const;
    // Every occurrence of `buscar` replaced (letter case counts); an empty
    // `buscar` leaves the text as it is.
    std::string Reemplaza(const std::string& texto, const std::string& buscar, const std::string& reemplazo) const;
    // The free AnchoFijo, the library's default width 4.
    std::string AnchoFijo(const std::string& texto, int ancho = 4) const { return suite::AnchoFijo(texto, ancho); }
    // The code filled with zeros on the left to `ancho` characters when its
    // trimmed text is digits only and shorter than that; any other code comes
    // back as it was given.
    static std::string RellenaConCeros(const std::string& codigo, long ancho);
    // True when the text reads as a number: an optional leading sign, at least
    // one digit, and "." or "," signs (decimal point or thousands). With
    // `SeparadorUnico` at most one such sign; with `BlancosAlrededor` blanks
    // around the number are allowed, otherwise a blank makes it no number.
    static bool EsNumero(const std::string& texto, bool SeparadorUnico, bool BlancosAlrededor = true);
    // Shows the error to the operator (Abort/Retry/Ignore with the critical icon
    // unless `botones` says otherwise) and appends a line to the error log (the
    // file of ArchivoLogErrores, else BVERR.LOG in the data folder). Answer 4
    // retry, 5 ignore, other give up; 0 (nothing shown or written) for error 0.
    int DialogoError(const vb::ErrObject& err, const ado::Value& botones = {}, const std::string& rutina = {});
    void ArchivoLogErrores(const std::string& ruta) { logErrores_ = ruta; }
    const std::string& ArchivoLogErrores() const { return logErrores_; }
    // Stored-password cipher (see the top of this file).
    std::string Encripta(const std::string& plano) const;
    std::string Desencripta(const std::string& cifrado) const;
    // A password stored either way: deciphered when it is a cipher text, as
    // stored when it is not (written by hand, or under another key).
    std::string DesencriptaOTal(const std::string& guardada) const;
    // The path ending in exactly one separator: one already there ("/" or "\")
    // is kept, repeated ones are reduced to one; otherwise "/" is added ("\" for
    // a path written with backslashes only). `ruta` is not changed.
    std::string RutaConBarra(std::string& ruta) const;
    // Lets the operator choose a day on a calendar (the operator seam's DateBox),
    // opened on the date the text holds (dd/mm/yyyy or 'YYYYMMDD'; today when it
    // holds none), and leaves the chosen day in `fecha` as dd/mm/yyyy; the empty
    // text when the operator chose none.
    void SeleccionarFecha(std::string& fecha) const;
    // The windows' set-up calls of their start-up (the window and 0; then 0, the
    // retail window adding a value). The windows depend on no effect of them and
    // the theme, icon and saved values are applied by the form base, so both
    // leave the window and the program as they are.
    void PreparaVentana(QWidget& ventana, int opcion) const;
    void InicioAplicacion(int opcion, const ado::Value& adicional = {}) const;

private:
    std::string logErrores_;

public:
    // ---- Conversions and tests the session services call ----
    // A number from text by the reading rules of ConvierteMoneda (a decimal
    // comma accepted, thousands signs skipped) without rounding to four
    // decimals; an empty text, or one that is not a number, gives 0.
    double ConvierteDoble(const std::string& texto) const;
    float ConvierteSimple(const std::string& texto) const;
    // A 16-bit integer from text by the same reading, halves to the even
    // number ("2.5" gives 2, "3.5" gives 4); beyond -32768 to 32767 raises
    // vb::Error 6 (overflow).
    int16_t ConvierteEntero(const std::string& texto) const;
    // The text without blanks and the signs "-", "." and "/" (a card or
    // document number as typed, reduced to its digits and letters).
    std::string ReduceTexto(const std::string& texto) const;
    // True when the control is a member of an indexed group of controls that
    // share one name: its object name is that name followed by "(index)", as
    // "txtFields(0)".
    bool EsMatrizDeControles(const QObject& control) const;
    // True when the value equals one of the values of the list (Value's own
    // comparison: numbers by value, texts exactly).
    bool EstaEnLista(const ado::Value& valor, const std::vector<ado::Value>& lista) const;
    // The part of the text after the first `inicio` (from the start when it
    // holds none) up to the next `fin` (to the end when none follows), as it
    // stands: "CH 12 - GOMEZ/30-1" with "-" and "/" gives " GOMEZ".
    std::string ParteEntre(const std::string& texto, const std::string& inicio, const std::string& fin) const;
    // True when the text equals one of the texts of the list, letter case
    // ignored (blanks count).
    bool EstaEnListaSinCaso(const std::string& valor, const std::vector<std::string>& lista) const;
};

// The shared instances of the suite's libraries are created on first use and
// released by the program's end (each Libera* may be called when none exists).
UtilGeneral& gUtilGeneral();
void LiberaUtilGeneral();

}  // namespace platform::suite
