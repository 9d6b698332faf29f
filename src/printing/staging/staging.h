// The state of one staging call and the steps that write a voucher's rows
// into AUX_MV_CPTE. Every step runs inside the call's transaction: a statement
// or read the database refuses raises Rechazo, and the call rolls back.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <optional>
#include <string>

#include "database/loaded_row.h"
#include "platform/ado/value.h"
#include "platform/vb/error.h"
#include "session/statement_builder.h"

namespace printing::staging {

// A statement or read the database refused, with the first provider error.
struct Rechazo {
    vb::ErrObject error;
};

// The voucher being staged and the values worked out for it.
struct Comprobante {
    std::string sucursal;     // characters 1-4 of the voucher number
    std::string numero;       // characters 5-12
    std::string letra;        // character 13
    std::string clave;        // the three joined: IdComprobante of every row
    std::string complemento;  // IdComplemento, as text
    std::string condicion;    // " WHERE TC = ... AND IDCOMPLEMENTO = n", for the voucher's own tables
    // Header values.
    std::string cae;
    bool esFCE = false;
    std::string moneda;           // the currency number, "1" when blank
    std::string importeEnLetras;  // empty when the amount cannot be written out
    std::string unidadNegocio;    // UNEGOCIO, null-safe
    // The first header observation; `hayEncabezado` false when there is none.
    bool hayEncabezado = false;
    std::string encabezado;
};

// One staging call: values read once, the voucher context, the next title.
struct Preparacion {
    std::string estacion;  // ClaveEstacion(), untrimmed
    std::string tc;        // the voucher type in its four-character form
    int16_t filasTitulo = 3;
    std::string filtroTarea;
    bool entregadoMostrador = false;
    bool noMostrarImportesEnOT = false;
    bool robaIvaProforma = false;
    bool retail = false;           // "RETAIL": delivery notes list their order's pending lines  // "RobaIvaProforma": proformas print their prices with IVA
    std::string separadorHora;            // "SeparadorHora": task times as hh:mm, or hours with decimals (".")
    bool ignoraImportesCeroEnOC = false;  // "IgnoraImportesCeroEnOC" is "SI": other concepts of 0 print no amount
    std::string modoLogo = "NO";
    std::string cuit;                     // "CUIT", as configured
    std::string archivoLogo;              // "logo.jpg" of the "RutaImagenes" folder; "" when it cannot be read
    ado::DateTime inicioArca;             // "cfgFechaInicioeFacARCA": vouchers from that day show ARCA.PNG
    Comprobante cpte;
    std::string tituloSeccion;

    bool ConFiltroTarea() const;
    // " WHERE USUARIO = <station> AND TC = ... AND IDCOMPLEMENTO = n": the
    // station's rows of the current voucher.
    std::string CondicionFilas() const;
    // Inserts one AUX_MV_CPTE row of the current voucher with the station key,
    // its Tipo and one more column (none when `columna` is empty).
    void InsertaFila(const std::string& tipo, const std::string& columna = {}, const std::string& valor = {}) const;
};

// The logo's place on the forms of a call ("NO", "IZ" left, "CE" centre),
// from the caller's type: FC, NC, ND and FCE by "PrintLogo_FC_NC_ND", FP,
// NCFP and NDFP by "PrintLogo_Proforma", "Todo" by the type of the first
// voucher of `ids` (any other type: "NO"), any other by "PrintLogo_Otros";
// "FORMULARIOS_LOGO_IZQUIERDA" chooses the side.
std::string ModoLogo(const std::string& tc, const std::string& ids);

// ---- Building a row ----
// Starts the pair list of an AUX_MV_CPTE row of the current voucher with its
// key columns: the station, TC, the voucher key, the complement and Tipo.
void IniciaFila(const Preparacion& p, const std::string& tipo);
// Adds a column: a text (quoted, apostrophes kept) or another literal kind.
void Par(const std::string& campo, const std::string& valor, const char* tipo = session::kTexto);
// Inserts the pairs as one AUX_MV_CPTE row; the list is emptied.
void InsertaPares();
// The amount of a column read through the suite's conversion (Null and blank 0).
ado::Currency Importe(const database::FilaLeida& fila, const std::string& columna);
// An amount as the forms show it: the configured decimals, no thousands.
std::string Formateado(const ado::Currency& importe);
// The trimmed text equals one of the types, letter case ignored.
bool EsUnoDe(const std::string& texto, std::initializer_list<std::string_view> tipos);

// Runs the statement on the main connection; raises Rechazo when refused.
void Ejecuta(const std::string& sentencia);
// The rows of a read-only query; raises Rechazo when refused.
database::FilasLeidas Lee(const std::string& consulta);
// A column of a row read, as text; Null and missing columns give "".
std::string Texto(const database::FilaLeida& fila, const std::string& columna);

// ---- Section heading block ----
// The heading block of the next section: filasTitulo rows, the title row
// ('M', Seccion = tituloSeccion) at index filasTitulo / 2, spacers ('3')
// around it; at least the title row.
void AgregaTituloSeccion(const Preparacion& p);
void AgregaFilaSeparadora(const Preparacion& p);

// ---- Observation rows ----
// The voucher's first row: the first 'EN' observation in Encabezado, "." when
// there is none. Nothing with a task filter.
void AgregaFilaEncabezado(Preparacion& p);
// A row with the first 'PP' observation in PieDePagina; none without one or
// with a task filter.
void AgregaFilaPieDePagina(const Preparacion& p);
// The header observation (or ".") into Encabezado of every row of the
// station's current voucher. Nothing with a task filter.
void ActualizaEncabezado(const Preparacion& p);

// ---- Header values and payment form ----
// CAE (FC, NC and ND only), the credit-invoice flag, the currency and the
// amount in words of a V_MV_CPTE row; `tc` is the call's type.
void ValoresCabecera(const database::FilaLeida& fila, const std::string& tc, Comprobante& c);
// " " + the amount in words into IMPORTEENLETRAS of every row of the voucher.
void ActualizaImporteEnLetras(const Preparacion& p);
// The business unit's payment form ("FormaDePago_UN_<unit>", VALORAUX,
// trimmed, at most 250 characters) into FormaDePago of every row of the
// voucher; nothing without a unit or without a text.
void ActualizaFormaDePago(const Preparacion& p);

// ---- Item rows ----
// The voucher's lines of V_MV_CPTEINSUMOS as 'IN' rows under their heading
// ("... a Utilizar ..." on PR and OT), in ID order, with the article code in
// IDARTICULO: the IVA added to price and total on a letter B invoice or
// credit note, and on proformas with "RobaIvaProforma" and a registered
// customer (CondicionIva "1"), when the line's price holds no IVA yet; the
// counter's delivered quantity after the description ("entregado_mostrador");
// the lots with a quantity, with their dispatch, in Columna8; then each
// line's dispatch row and the voucher's lot list row. `cpte` is the voucher's
// V_MV_CPTE row. Nothing with a task filter.
void AgregaFilasInsumos(Preparacion& p, const database::FilaLeida& cpte);
// On a delivery note made from an order ("NP"): the order's lines still
// pending as 'IN' rows, quantity "0" and the ordered one in CANTIDAD_ORIGEN,
// under their heading (also when none is pending; nothing when the order has
// no lines).
void AgregaFilasInsumosPendientes(Preparacion& p, const database::FilaLeida& cpte);

// ---- Task rows ----
// The voucher's task lines (V_MV_CPTETAREAS) as 'TA' rows under their heading
// ("... a Realizar" on PR and OT, "... Realizadas" otherwise), in ID order:
// code, description, one blank, the time as hours (six blanks on an OT with
// "NoMostrarImportesEnOT"), hourly rate, total and rate without IVA. A line
// whose additional description is rich text ("{\rtf1\ansi" or
// "{\rtf1\fbidis", any case) is followed by a second 'TA' row holding it,
// escaped vowels folded, "0" in Columna4 to Columna7. With a task filter only
// that task; when the voucher has no line of it, the task's diary entries
// (V_MV_DIARIOS) instead, under the heading even when there are none, each
// with its description and observations as rich text in Columna2.
void AgregaFilasTareas(Preparacion& p);

// ---- Other concepts ----
// The voucher's other concepts ('OC' observations) as 'OC' rows under
// "Otros Conceptos - Observaciones - Comentarios", in ID order: the text, the
// amount (without IVA on a letter A voucher) and the amount without IVA, ''
// for a zero amount with "IgnoraImportesCeroEnOC", and the travel date and
// number (Null when the concept has none). Nothing with a task filter.
void AgregaFilasOtrosConceptos(Preparacion& p);

// ---- Pictures ----
// The voucher's one row of AUX_MV_CPTEQR, replacing any station's earlier
// one: the QR code of its electronic data and the tax authority's picture
// (AFIP.PNG, or ARCA.PNG from the "cfgFechaInicioeFacARCA" day on) when the
// code could be drawn, empty otherwise; the logo ("logo.jpg" of the pictures
// folder) with the call's logo mode, "NO" without the file. `cpte` is the
// voucher's V_MV_CPTE row.
void AgregaFilaQR(const Preparacion& p, const database::FilaLeida& cpte);

// ---- Lots and dispatches ----
// The lot with its dispatch's control data (" /...") and origin ("/Orig....")
// when stk_despachos holds the lot; otherwise unchanged.
void CompletaLoteConDespacho(std::string& TextoLote);
// When the lot has a dispatch: the lot, " - ", control data, " Orig." and
// origin into TextoLote and, once per voucher, an 'XX' row with it.
void AgregaFilaDespacho(const Preparacion& p, std::string& TextoLote);
// The voucher's lots in one 'ZZ' row.
void AgregaFilaLotes(const Preparacion& p, const std::string& LotesComprobante);

}  // namespace printing::staging
