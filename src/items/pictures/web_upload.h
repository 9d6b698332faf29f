// Sending article pictures to the web shop's FTP server, into the folder of
// the customer's account: the picture names go into the list file
// "ComandosI.txt" of the program folder and the batch FTP engine uploads them
// from the local picture folder.
//
// Settings (group DATOS): "RutaImagenes" (the local picture folder; blank:
// "Imagenes\ImagenesWeb\" is stored and used), "FTP_CODIGOCTA" (the account),
// "FTP_SERVIDORWEB" (the shop's FTP host, "host" or "host:port", no default),
// "FTP_USUARIOWEB"
// (default "akemared") and "FTP_CLAVEWEB" (enciphered; default the account's
// original password; a value that is no cipher text is taken as written).
#pragma once

#include <string>
#include <vector>

namespace items::imagenes {

// The remote folder of an account: this base followed by the account code.
inline constexpr const char* kCarpetaWebBase = "/public_html/kv/public/assets/images/";
// The list file of the program folder.
inline constexpr const char* kArchivoListaWeb = "ComandosI.txt";

// Uploads the pictures named in Lista (names relative to the local picture
// folder; blank entries skipped, the others written untrimmed). Fallo and
// Mensaje are set when it stops on a check (no "bvftp.exe" in the program
// folder, no account code, no shop host); otherwise Fallo is the engine's
// (false only when every named picture arrived) and Mensaje is left alone.
// Cancelling the progress notice while the list is written, or a one-name list
// whose file cannot be read, uploads nothing with Fallo false.
// CarpetaLocal, when given, is the local folder the names are read from in
// place of the picture folder.
void SubirImagenesWeb(const std::vector<std::string>& Lista, bool& Fallo, std::string& Mensaje,
                      const std::string& CarpetaLocal = {});

// Writes the text and a line break (CR LF) into the file, replacing it or
// adding to its end; the text in the station's code page. Errors are passed
// over.
void GrabarArchivoTexto(const std::string& Ruta, const std::string& Texto, bool Reemplazar);

// Whether an upload can run: "bvftp.exe" is in the program folder and the
// account and the shop host are configured.
bool WebShopDisponible();

}  // namespace items::imagenes
