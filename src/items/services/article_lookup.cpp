#include "items/services/article_lookup.h"

#include <cctype>
#include <optional>

#include "database/db_dll.h"
#include "items/services/scale_labels.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "session/session_config.h"
#include "platform/util/text.h"

namespace items {

namespace {

using platform::text::Trim;

bool EsMaestroDeArticulos() {
    const std::string p = platform::text::UCase(database::NombreEjecutable());
    return p == "QUENDARIL" || p == "QUENDARIL2";
}

bool EsProgramaConUnidadDeNegocio() {
    const std::string p = platform::text::UCase(database::NombreEjecutable());
    return p == "MORLESCA" || p == "FS_MORLESCA" || p == "FS_MORLESCAH" || p == "WENDORAL";
}

// The text of a value as it goes between the apostrophes of a literal.
std::string EntreComillas(const std::string& texto) { return database::DB_Dll::DentroDeLiteral(texto); }

std::string Clave25(const std::string& codigo) {
    return EntreComillas(platform::suite::gUtilGeneral().AnchoFijo(codigo, 25));
}

struct Busqueda {
    ado::Recordset& rs;
    bool soloLectura;
    std::string& unidad;

    // Opens the statement; True when it returned a row (Unidad then holds its UdBase).
    bool Abre(const std::string& sentencia) {
        database::gDBPrincipal().AbrirRecordset(sentencia, rs, std::nullopt, soloLectura ? 0 : 2,
                                                soloLectura ? 1 : 3, -1, true);
        if (rs.Bof()) return false;
        unidad = platform::suite::gUtilGeneral().ValorNoNulo(rs("UdBase")).ToString();
        return true;
    }

    std::string IdArticulo() const { return platform::suite::gUtilGeneral().ValorNoNulo(rs("IdArticulo")).ToString(); }
};

std::string S1(const std::string& c) { return "SELECT *,IDUNIDAD AS UDBASE FROM Quendaril WHERE idarticulo =  '" + Clave25(c) + "'"; }
std::string S2(const std::string& c) { return "SELECT *,IDUNIDAD AS UDBASE FROM Quendaril WHERE codigobarra =  '" + Clave25(c) + "'"; }
std::string S3(const std::string& c) { return "SELECT *,IDUNIDAD AS UDBASE  FROM Quendaril WHERE IDARTICULO = '" + Clave25(c) + "'"; }
std::string S4(const std::string& c) { return "SELECT *,IDUNIDAD AS UDBASE  FROM Quendaril WHERE codigobarra =  '" + Clave25(c) + "'"; }
std::string SBarra(const std::string& unidadColumna, const std::string& barraColumna, const std::string& c) {
    return "SELECT *,IDUNIDAD AS UDBASE , ISNULL(" + unidadColumna + ",IDUNIDAD) AS IDUNIDAD FROM Quendaril WHERE " +
           barraColumna + " = '" + Clave25(c) + "'";
}
std::string S10(const std::string& c, const std::string& lista) {
    return "SELECT IDARTICULO,IDARTICULOPROVEEDOR,idunidad as UdBase FROM Tormiral WHERE IDARTICULOPROVEEDOR = '" +
           Clave25(c) + "' and IDLISTA = '" +
           EntreComillas(platform::suite::gUtilGeneral().AnchoFijo(Trim(lista), 4)) + "' AND TIPOLISTA = 'C'";
}
std::string S11(const std::string& c) { return "SELECT *,IDUNIDAD AS UDBASE  FROM Quendaril WHERE idarticulo = '" + Clave25(c) + "'"; }
std::string S12(const std::string& codigoEnSentencia, const std::string& cuenta) {
    return "SELECT *,IDUNIDAD AS UDBASE  FROM Quendaril WHERE CodigoArtProveedor = '" + codigoEnSentencia +
           "' and CuentaProveedor = '" + EntreComillas(Trim(cuenta)) + "'";
}

// The case bar code, the four extra bar codes and the article code once more:
// the part of the lookup chain after the article code and the main bar code.
// One indexed statement tells which of them holds the code first (in the
// chain's order), so only that one is opened; a miss opens none of them.
bool CodigosSecundarios(Busqueda& b, const std::string& c) {
    const std::string v = "'" + Clave25(c) + "'";
    const std::string sql =
        "SELECT TOP 1 CASE WHEN CODIGOBARRADUN = " + v + " THEN 1 WHEN CODIGOBARRA1 = " + v +
        " THEN 2 WHEN CODIGOBARRA2 = " + v + " THEN 3 WHEN CODIGOBARRA3 = " + v + " THEN 4 WHEN CODIGOBARRA4 = " + v +
        " THEN 5 ELSE 6 END AS PASO FROM Quendaril WHERE CODIGOBARRADUN = " + v + " OR CODIGOBARRA1 = " + v +
        " OR CODIGOBARRA2 = " + v + " OR CODIGOBARRA3 = " + v + " OR CODIGOBARRA4 = " + v + " OR IDARTICULO = " + v +
        " ORDER BY PASO";
    ado::Recordset paso;
    std::string sentencia = sql;
    database::gDBPrincipal().AbrirRecordset(sentencia, paso, std::nullopt, 0, 1, -1, true);
    if (paso.Bof()) return false;
    switch (platform::suite::gUtilGeneral().ValorNoNulo(paso("PASO")).ToInt()) {
    case 1: return b.Abre(SBarra("UD_TTE", "CODIGOBARRADUN", c));
    case 2: return b.Abre(SBarra("UMCB1", "CODIGOBARRA1", c));
    case 3: return b.Abre(SBarra("UMCB2", "CODIGOBARRA2", c));
    case 4: return b.Abre(SBarra("UMCB3", "CODIGOBARRA3", c));
    case 5: return b.Abre(SBarra("UMCB4", "CODIGOBARRA4", c));
    default: return b.Abre(S3(c));
    }
}

// Steps (a) to (h) of the lookup chain under `codigo`; on a row, `codigo`
// becomes the article id.
bool CadenaDeBusqueda(Busqueda& b, std::string& codigo, bool buscaDirecto) {
    const std::string c = codigo;
    const bool hallado = b.Abre(buscaDirecto ? S2(c) : S3(c)) || b.Abre(S4(c)) || CodigosSecundarios(b, c);
    if (hallado) codigo = b.IdArticulo();
    return hallado;
}


// A quantity prefix ("3*code"), outside the item master: the quantity read
// and the code after it; the code is then no scale label.
void PrefijoCantidad(std::string& Codigo, double& Cantidad, bool& etiqueta) {
    const auto asterisco = Codigo.find('*');
    if (asterisco == std::string::npos || Codigo.size() < 3 || EsMaestroDeArticulos()) return;
    std::string antes = Codigo.substr(0, asterisco);
    Cantidad = platform::suite::gUtilGeneral().ConvierteMoneda(antes).ToDouble();
    if (Cantidad == 0) return;
    Codigo = Trim(Codigo.substr(asterisco + 1));
    etiqueta = false;
}

// A batch prefix ("12A<code>", or "A<code>" for none) where batches are
// given on entry: the batch and the code after it, when the code reads so.
struct ConLote {
    std::string lote, codigo;
};
std::optional<ConLote> PrefijoLote(const std::string& Codigo) {
    if (!session::gLoteAutomaticoIngreso && !session::gLoteAutomaticoIngresoOP) return std::nullopt;
    const auto a = Codigo.find_first_of("Aa");
    if (Codigo.size() < 3 || a == std::string::npos || EsMaestroDeArticulos()) return std::nullopt;
    const std::string antes = Codigo.substr(0, a);
    const std::string despues = Codigo.substr(a + 1);
    if (!platform::suite::UtilGeneral::EsNumero(despues, true)) return std::nullopt;
    if (platform::suite::UtilGeneral::EsNumero(antes, true)) return ConLote{Trim(antes), Trim(despues)};
    if (a == 0) return ConLote{std::string(), Trim(despues)};
    return std::nullopt;
}

// The code as typed, or as the scale label it may be. A code that the
// configured mask would read as a label is first looked up as typed as an
// article code and a main bar code (a direct search has done both already);
// then the label is read and its code goes through the whole chain. The
// typed code reaches the case and extra bar codes only when the label finds
// nothing.
bool BuscaTecleadoOEtiqueta(Busqueda& b, std::string& Codigo, bool BuscaDirecto, double& Cantidad,
                            ado::Currency& ImporteTotal, int& signo, bool& etiqueta) {
    const std::string tecleado = Codigo;
    std::string decodificado = Codigo;
    double cantidadEtiqueta = Cantidad;
    ado::Currency importeEtiqueta = ImporteTotal;
    int signoEtiqueta = signo;
    if (!DecodificaEtiqueta(decodificado, cantidadEtiqueta, importeEtiqueta, etiqueta, signoEtiqueta))
        return CadenaDeBusqueda(b, Codigo, BuscaDirecto);
    if (!BuscaDirecto && (b.Abre(S3(tecleado)) || b.Abre(S4(tecleado)))) {
        etiqueta = false;
        Codigo = b.IdArticulo();
        return true;
    }
    const double cantidadTecleada = Cantidad;
    const ado::Currency importeTecleado = ImporteTotal;
    Codigo = decodificado;
    Cantidad = cantidadEtiqueta;
    ImporteTotal = importeEtiqueta;
    signo = signoEtiqueta;
    if (CadenaDeBusqueda(b, Codigo, BuscaDirecto)) return true;
    if (!CodigosSecundarios(b, tecleado)) return false;
    etiqueta = false;
    Codigo = b.IdArticulo();
    Cantidad = cantidadTecleada;
    ImporteTotal = importeTecleado;
    signo = 1;
    return true;
}

// The supplier's code: through the supplier's purchase list when one is
// given, else (or when the list lacks it) the article's supplier code, and
// a code with a "." once more as typed.
bool BuscaCodigoDeProveedor(Busqueda& b, std::string& Codigo, const std::string& CuentaProveedor,
                            const std::string& IdLista) {
    bool fila;
    if (!Trim(IdLista).empty() && b.Abre(S10(Codigo, IdLista))) {
        Codigo = b.IdArticulo();
        fila = b.Abre(S11(Codigo));
    } else {
        fila = b.Abre(S12(Clave25(Codigo), CuentaProveedor));
    }
    if (!fila && (Codigo.find('.') == std::string::npos ||
                  !b.Abre(S12(EntreComillas(Trim(Codigo)), CuentaProveedor))))
        return false;
    Codigo = b.IdArticulo();
    return true;
}

// An article of another business unit than the one selected, where the
// program keeps one company per unit (supplier invoices, their credit notes
// and orders aside): told and not found, or only noted (`Aviso` 1 becomes 2).
bool OtraUnidadDeNegocio(ado::Recordset& rs, const std::string& TipoComprobante, int& Aviso) {
    if (!EsProgramaConUnidadDeNegocio() || !session::gRazonSocialPorUnidad || TipoComprobante == "FP" ||
        TipoComprobante == "NCFP" || TipoComprobante == "NP")
        return false;
    if (platform::suite::gUtilGeneral().ValorNoNulo(rs("idTipo")).ToString() == session::gUnidadNegocio) return false;
    if (Aviso == 0) {
        platform::ui::MsgBox("Este articulo pertenece a una unidad de negocio distinta a la seleccionada",
                             platform::ui::vbOKOnly);
        return true;
    }
    if (Aviso == 1) Aviso = 2;
    return false;
}

}  // namespace

bool ExisteArticulo(std::string& Codigo, ado::Recordset& Rs, bool SoloLectura, bool& BuscaDirecto,
                    std::string& Descripcion, const std::string& CuentaProveedor, std::string& Unidad,
                    const std::string& IdLista, double& Cantidad, ado::Currency& ImporteTotal, std::string& Lote,
                    const std::string& TipoComprobante, int& Aviso) {
    if (Trim(Codigo).empty()) return false;

    bool encontrado = false;
    Unidad.clear();
    bool etiqueta = true;
    ado::Recordset rs = Rs.IsNothing() ? ado::Recordset() : Rs;
    if (Codigo.size() <= 3) BuscaDirecto = false;
    PrefijoCantidad(Codigo, Cantidad, etiqueta);

    int signo = 1;
    Busqueda b{rs, SoloLectura, Unidad};
    // A code that reads as a batch prefix but is itself an article's code
    // ("A12", "12A4", a voucher line's "A4" in 25 characters) is that article.
    const std::optional<ConLote> conLote = PrefijoLote(Codigo);
    const bool articuloConForma = conLote && b.Abre(S3(Codigo));
    if (conLote && !articuloConForma) {
        Lote = conLote->lote;
        Codigo = conLote->codigo;
    }
    if (articuloConForma || (BuscaDirecto && (b.Abre(S1(Codigo)) || b.Abre(S2(Codigo))))) {
        encontrado = true;
        etiqueta = false;
        Codigo = b.IdArticulo();
    } else {
        encontrado = BuscaTecleadoOEtiqueta(b, Codigo, BuscaDirecto, Cantidad, ImporteTotal, signo, etiqueta);
        if (!encontrado && !Trim(CuentaProveedor).empty())
            encontrado = BuscaCodigoDeProveedor(b, Codigo, CuentaProveedor, IdLista);
    }

    Rs = rs;
    if (!rs.Bof()) Descripcion = platform::suite::gUtilGeneral().ValorNoNulo(rs("Descripcion")).ToString();
    if (encontrado && OtraUnidadDeNegocio(rs, TipoComprobante, Aviso)) encontrado = false;

    AjustaCantidadEtiqueta(etiqueta, signo, Unidad, Cantidad);
    return encontrado;
}

bool NombraArticulo(const std::string& codigo, bool buscaDirecto) {
    std::string buscado = codigo, descripcion, unidad, lote;
    ado::Recordset rs = ado::Recordset::Nothing();
    double cantidad = 0;
    ado::Currency importe;
    int aviso = 0;
    return ExisteArticulo(buscado, rs, true, buscaDirecto, descripcion, "", unidad, "", cantidad, importe, lote, "",
                          aviso);
}

}  // namespace items
