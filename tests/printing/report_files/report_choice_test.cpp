/*
 * Exercises the choice of form files for a printed voucher: one main name plus one name per copy.
 * A fixture lays out form files in several folders and points database rows at them, then each
 * test changes rows or files, calls NombreReporte through Elige and compares the names it gets
 * back. The tests share the fixture's folders, its configuration rows and its queue of scripted
 * message box answers, so rows and answers have to be in place before Elige runs. Most cases
 * compare plain paths with the cache off; two tests turn it on and look at the cached copies
 * instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/suite/system_info.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "printing/report_files/report_choice.h"
#include "report_files_fixture.h"

namespace {

namespace fs = std::filesystem;
using printing::FormulariosPorCopia;
using printing::NombreReporte;
using testing::HasSubstr;
using testing::StartsWith;

// The choice over the demo rows, the cache off so that the resolved names come
// back: the forms in the program folder "P/", the main unit's folder "U/",
// the configured electronic folder "E/" and this computer's own "M/".
class EleccionDeFormulario : public reportfiletest::ConFormularios {
protected:
    void SetUp() override {
        ConFormularios::SetUp();
        // Has to be off for whole paths to be compared: with the cache on, the result is a file
        // under RaizCache() whose name has a suffix after the form's name.
        Configura("RPT_SinCache", "SI");
        // The odd spelling of liqopg.RPT is deliberate test data: the key LiqOPG has to find it,
        // and the expected name keeps the spelling on disk.
        for (const char* f : {"FacturaA.rpt", "FacturaA_Duplicado.rpt", "FacturaB.rpt", "Remito.rpt",
                              "Remito_Transportista.rpt", "OrdenPago.rpt", "liqopg.RPT", "Estacion.rpt", "STK5.rpt",
                              "Plano.rpt", "FC-E.rpt", "RM-X.rpt"})
            Escribe(Programa() + f, "formulario");
        unidad_ = Carpeta("U");
        electronica_ = Carpeta("E");
        propia_ = Carpeta("M");
        // The unit code is right-aligned with three blanks in front; the same text is used as
        // UNEGOCIO of the delivery note below, which ties that voucher to this unit's folder.
        Ejecuta("UPDATE V_TA_UnidadNegocio SET ruta_reporte = '" + unidad_ + "' WHERE CODIGO = '   1'");
        Configura("RUTA_FORMULARIOS_EFACTURA", electronica_);
        // Trimmed because both names become parts of row keys, in Estacion and in the computer's
        // own configuration key; a stray blank would make those keys miss.
        equipo_ = platform::text::Trim(platform::suite::gInfoSistema().NombreEquipo());
        usuario_ = platform::text::Trim(platform::suite::gInfoSistema().UsuarioWindows());
        // The demo's electronic invoice, and a delivery note of letter R of the main unit.
        Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, UNEGOCIO) VALUES ('000100000077R', 'RM', '   1')");
    }

    struct Eleccion {
        std::string principal;
        FormulariosPorCopia copias;
    };
    // Runs one choice and gathers both results: the return value is the main form, while the names
    // per copy come back through the third argument.
    Eleccion Elige(const std::string& clave, const std::string& omitir, const std::string& id) {
        Eleccion e;
        // Filled with a marker so that an entry NombreReporte leaves untouched shows up as "x" in
        // the comparison instead of passing as an empty name.
        e.copias = {"x", "x", "x", "x"};
        e.principal = NombreReporte(clave, omitir, e.copias, id);
        return e;
    }
    // The rows the cases change, back as SetUp left them.
    void Restablece() {
        // The bar catches the station rows, since Estacion joins computer, user and key with it.
        // STK5 goes too because one case expects that key to have no row.
        Ejecuta("DELETE FROM TA_REPORTES WHERE NOMBRE LIKE '%|%' OR NOMBRE = 'STK5'");
        Ejecuta("UPDATE TA_REPORTES SET Archivo3 = NULL WHERE NOMBRE = 'OPG-X'");
        // Writes the unit's three columns together, whichever one a case changed. The point of
        // sale 0001 has to equal the first four digits of the voucher numbers used here, or the
        // unit is not found for them.
        Ejecuta("UPDATE V_TA_UnidadNegocio SET ruta_reporte = '" + unidad_ + "', usaefc = 1, PDV = '0001' WHERE CODIGO = '   1'");
        // This computer's key wins over the general RUTA_FORMULARIOS_EFACTURA, so a row left
        // behind would send later electronic cases to propia_.
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + equipo_ + "_RUTA_FORMULARIOS_EFACTURA'");
        // The last case of the table expects no EEFC voucher, right after a case that inserts one
        // with the same number.
        Ejecuta("DELETE FROM V_MV_CPTE_ELECTRONICOS WHERE TC = 'EEFC'");
    }
    std::string P(const std::string& f) const { return Programa() + f; }
    // Key of a report row that holds for one computer and user only, for example "PC|ana|FC-B"; it
    // is preferred over the plain FC-B row.
    std::string Estacion(const std::string& clave) const { return equipo_ + "|" + usuario_ + "|" + clave; }

    std::string unidad_, electronica_, propia_, equipo_, usuario_;
};

TEST_F(EleccionDeFormulario, TablaDeResultados) {
    // Lower case on purpose: the key RM-R has to match it, and the expected path repeats the name
    // as stored on disk.
    Escribe(unidad_ + "rm-r.RPT", "remito de la unidad");
    Escribe(unidad_ + "eFC-A.RPT", "electronica de la unidad");
    Escribe(electronica_ + "RM-R.rpt", "remito configurado");
    Escribe(electronica_ + "eFC-A.RPT", "electronica configurada");
    Escribe(electronica_ + "eFC-E.RPT", "electronica configurada");
    Escribe(electronica_ + "eFC-B_SINQR.RPT", "sin qr");
    Escribe(electronica_ + "eFC-B.RPT", "con qr");
    // The only form in this folder. When a case makes it the unit's folder, RM-R is missing there,
    // and the expected names are those of the report table, not the RM-R.rpt of the configured
    // folder.
    Escribe(propia_ + "eFC-A.RPT", "electronica de esta computadora");

    // The cases walk down the order of preference. Without a voucher number the report table
    // decides: station row, then the key's row, then a file named after the key. With a number, a
    // form in the unit's folder or the configured electronic folder can replace those names. For
    // 000100004512A the point of sale 0001 leads to the unit and so to unidad_; with usaefc at 0
    // the same number gives electronica_, and with the unit moved to 0009 a station row, if there
    // is one, wins over electronica_.
    const struct {
        const char* caso;
        // Run in order just before the choice and undone by Restablece, so a case that changes a
        // further row or column needs it added there.
        std::vector<std::string> preparar;  // statements run first
        const char* clave;
        // "Sucursal1" makes the choice pass over the station row: FC-B then gives FacturaB.rpt
        // although a row for Estacion exists. It also matters without such a row: with the unit at
        // 0009, FC-A gives electronica_ when this is empty but FacturaA.rpt when it is set.
        const char* omitir;
        // Voucher number: point of sale, eight digits and the letter. Empty leaves the choice to
        // the report table, as does a number that matches no voucher, like the one with quotes in
        // it. One case passes 000100000077r in lower case and still expects the configured form.
        const char* id;
        // Kept apart from the copies because the two can differ: RM-R found in the unit's folder
        // replaces the four copies but leaves Remito.rpt as the main form, whereas RM-R found in
        // the configured folder replaces both.
        std::string principal;
        // A gap takes the name before it. For FC-A only the first and third columns count, so the
        // copies are FacturaA, FacturaA, FacturaA_Duplicado, FacturaA_Duplicado.
        FormulariosPorCopia copias;
    } casos[] = {
        {"fila de la estacion", {"INSERT INTO TA_REPORTES (NOMBRE, Archivo) VALUES ('" + Estacion("FC-B") + "', 'Estacion')"},
         "FC-B", "", "", P("Estacion.rpt"), {P("Estacion.rpt"), P("Estacion.rpt"), P("Estacion.rpt"), P("Estacion.rpt")}},
        {"estacion omitida", {"INSERT INTO TA_REPORTES (NOMBRE, Archivo) VALUES ('" + Estacion("FC-B") + "', 'Estacion')"},
         "FC-B", "Sucursal1", "", P("FacturaB.rpt"),
         {P("FacturaB.rpt"), P("FacturaB.rpt"), P("FacturaB.rpt"), P("FacturaB.rpt")}},
        {"regla R: un hueco repite la copia anterior", {}, "FC-A", "", "", P("FacturaA.rpt"),
         {P("FacturaA.rpt"), P("FacturaA.rpt"), P("FacturaA_Duplicado.rpt"), P("FacturaA_Duplicado.rpt")}},
        {"LiqOpg toma la fila OPG-X columna por columna",
         {"DELETE FROM TA_REPORTES WHERE NOMBRE = 'LiqOPG'",
          "UPDATE TA_REPORTES SET Archivo3 = 'Remito' WHERE NOMBRE = 'OPG-X'"}, "LiqOPG", "", "", P("OrdenPago.rpt"),
         {P("OrdenPago.rpt"), P("liqopg.RPT"), P("Remito.rpt"), P("liqopg.RPT")}},
        {"sin fila: el formulario de la clave", {}, "STK5", "", "", P("STK5.rpt"),
         {P("STK5.rpt"), P("STK5.rpt"), P("STK5.rpt"), P("STK5.rpt")}},
        {"clave sin guion con numero de remito", {"INSERT INTO TA_REPORTES (NOMBRE, Archivo) VALUES ('STK5', 'Plano')"},
         "STK5", "", "000100000077R", P("Plano.rpt"), {P("Plano.rpt"), P("Plano.rpt"), P("Plano.rpt"), P("Plano.rpt")}},
        {"RM-R por la unidad", {}, "RM-R", "", "000100000077R", P("Remito.rpt"),
         {unidad_ + "rm-r.RPT", unidad_ + "rm-r.RPT", unidad_ + "rm-r.RPT", unidad_ + "rm-r.RPT"}},
        {"RM-R de la unidad que falta: ni la configurada",
         {"UPDATE V_TA_UnidadNegocio SET ruta_reporte = '" + propia_ + "' WHERE CODIGO = '   1'"}, "RM-R", "",
         "000100000077R", P("Remito.rpt"),
         {P("Remito.rpt"), P("Remito.rpt"), P("Remito_Transportista.rpt"), P("Remito_Transportista.rpt")}},
        {"RM-R por la carpeta configurada", {"UPDATE V_TA_UnidadNegocio SET ruta_reporte = '  ' WHERE CODIGO = '   1'"},
         "RM-R", "", "000100000077r", electronica_ + "RM-R.rpt",
         {electronica_ + "RM-R.rpt", electronica_ + "RM-R.rpt", electronica_ + "RM-R.rpt", electronica_ + "RM-R.rpt"}},
        {"RM de otra letra", {}, "RM-X", "", "000100000077X", P("RM-X.rpt"),
         {P("RM-X.rpt"), P("RM-X.rpt"), P("RM-X.rpt"), P("RM-X.rpt")}},
        {"electronica por la unidad", {}, "FC-A", "", "000100004512A", unidad_ + "eFC-A.RPT",
         {unidad_ + "eFC-A.RPT", unidad_ + "eFC-A.RPT", unidad_ + "eFC-A.RPT", unidad_ + "eFC-A.RPT"}},
        {"electronica por la configuracion: unidad sin factura electronica",
         {"UPDATE V_TA_UnidadNegocio SET usaefc = 0 WHERE CODIGO = '   1'"}, "FC-A", "", "000100004512A",
         electronica_ + "eFC-A.RPT",
         {electronica_ + "eFC-A.RPT", electronica_ + "eFC-A.RPT", electronica_ + "eFC-A.RPT", electronica_ + "eFC-A.RPT"}},
        {"electronica por la configuracion de esta computadora",
         {"UPDATE V_TA_UnidadNegocio SET ruta_reporte = NULL WHERE CODIGO = '   1'",
          "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '" + equipo_ +
              "_RUTA_FORMULARIOS_EFACTURA', '" + propia_ + "')"},
         "FC-A", "", "000100004512A", propia_ + "eFC-A.RPT",
         {propia_ + "eFC-A.RPT", propia_ + "eFC-A.RPT", propia_ + "eFC-A.RPT", propia_ + "eFC-A.RPT"}},
        {"punto de venta sin unidad y fila de la estacion",
         {"INSERT INTO TA_REPORTES (NOMBRE, Archivo) VALUES ('" + Estacion("FC-A") + "', 'Estacion')",
          "UPDATE V_TA_UnidadNegocio SET PDV = '0009' WHERE CODIGO = '   1'"},
         "FC-A", "", "000100004512A", P("Estacion.rpt"),
         {P("Estacion.rpt"), P("Estacion.rpt"), P("Estacion.rpt"), P("Estacion.rpt")}},
        {"punto de venta sin unidad sin fila de la estacion",
         {"UPDATE V_TA_UnidadNegocio SET PDV = '0009' WHERE CODIGO = '   1'"}, "FC-A", "", "000100004512A",
         electronica_ + "eFC-A.RPT",
         {electronica_ + "eFC-A.RPT", electronica_ + "eFC-A.RPT", electronica_ + "eFC-A.RPT", electronica_ + "eFC-A.RPT"}},
        {"estacion omitida: la fila de la clave cuenta como la de la estacion",
         {"UPDATE V_TA_UnidadNegocio SET PDV = '0009' WHERE CODIGO = '   1'"}, "FC-A", "Sucursal1", "000100004512A",
         P("FacturaA.rpt"),
         {P("FacturaA.rpt"), P("FacturaA.rpt"), P("FacturaA_Duplicado.rpt"), P("FacturaA_Duplicado.rpt")}},
        {"numero con apostrofos: un texto, nunca parte de la sentencia", {}, "FC-A", "", "000100004512A' OR '1'='1",
         P("FacturaA.rpt"),
         {P("FacturaA.rpt"), P("FacturaA.rpt"), P("FacturaA_Duplicado.rpt"), P("FacturaA_Duplicado.rpt")}},
        {"EEFC-E: formulario de FC-E, comprobante de EEFC",
         {"UPDATE V_TA_UnidadNegocio SET usaefc = 0 WHERE CODIGO = '   1'",
          "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, Fecha_CPTE) "
          "VALUES ('EEFC', '000100000100E', 1, '20240401')"},
         "EEFC-E", "", "000100000100E", electronica_ + "eFC-E.RPT",
         {electronica_ + "eFC-E.RPT", electronica_ + "eFC-E.RPT", electronica_ + "eFC-E.RPT", electronica_ + "eFC-E.RPT"}},
        {"EEFC-E sin comprobante de EEFC", {}, "EEFC-E", "", "000100000100E", P("FC-E.rpt"),
         {P("FC-E.rpt"), P("FC-E.rpt"), P("FC-E.rpt"), P("FC-E.rpt")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (const std::string& s : c.preparar) Ejecuta(s);
        const Eleccion e = Elige(c.clave, c.omitir, c.id);
        // Before the checks, so the rows are back whatever they report; the names are already held
        // in e.
        Restablece();
        EXPECT_EQ(e.principal, c.principal);
        EXPECT_EQ(e.copias, c.copias);
    }
}

// Vouchers dated before the QR start print with the form without QR; the
// dates read day first whatever the station's order.
TEST_F(EleccionDeFormulario, InicioDeLosCodigosQR) {
    // Without electronic invoicing in the unit, the form is taken from the configured folder,
    // where both variants are written.
    Ejecuta("UPDATE V_TA_UnidadNegocio SET usaefc = 0 WHERE CODIGO = '   1'");
    Escribe(electronica_ + "eFC-B_SINQR.RPT", "sin qr");
    Escribe(electronica_ + "eFC-B.RPT", "con qr");
    // With no start, or a blank one, the limit is 2021-03-01, and the first day itself already
    // counts as QR, at any hour. 12/06/2022 is 12 June: read month first it would be 6 December,
    // and both 2022-06-12 and 2022-11-06 would wrongly give the form without QR.
    const struct {
        const char* inicio;  // nullptr: not configured
        const char* fecha;
        const char* archivo;
    } casos[] = {
        {nullptr, "2021-02-28", "eFC-B_SINQR.RPT"}, {nullptr, "2021-03-01", "eFC-B.RPT"},
        {nullptr, "2021-03-01 09:30:00", "eFC-B.RPT"}, {"  ", "2021-02-28", "eFC-B_SINQR.RPT"},
        {"12/06/2022", "2022-06-11", "eFC-B_SINQR.RPT"}, {"12/06/2022", "2022-06-12", "eFC-B.RPT"},
        {"12/06/2022", "2022-11-06", "eFC-B.RPT"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.inicio ? c.inicio : "sin inicio") + " " + c.fecha);
        // A null start has to mean that there is no row at all, which is a different case from a
        // row holding blanks.
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'FechaInicioeFacQR'");
        if (c.inicio) Configura("FechaInicioeFacQR", c.inicio);
        // Removed first so that the voucher has a single date, the one of this case.
        Ejecuta("DELETE FROM V_MV_CPTE_ELECTRONICOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000100004513B'");
        Ejecuta("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, Fecha_CPTE) VALUES ('FC', "
                "'000100004513B', 1, '" + std::string(c.fecha) + "')");
        EXPECT_EQ(Elige("FC-B", "", "000100004513B").principal, electronica_ + c.archivo);
    }
    // Only the form's name takes "_SINQR", never a folder of that ending.
    const std::string rara = Carpeta("Formularios.RPT");
    // The start is still 12/06/2022 from the last case, so the date set below, 2022-06-11, asks
    // for the form without QR. Replacing ".RPT" across the whole path would also turn the folder
    // into "Formularios_SINQR.RPT", which does not exist.
    Escribe(rara + "eFC-B_SINQR.RPT", "sin qr");
    Configura("RUTA_FORMULARIOS_EFACTURA", rara);
    Ejecuta("UPDATE V_MV_CPTE_ELECTRONICOS SET Fecha_CPTE = '2022-06-11' WHERE IDCOMPROBANTE = '000100004513B'");
    EXPECT_EQ(Elige("FC-B", "", "000100004513B").principal, rara + "eFC-B_SINQR.RPT");
}

// A form missing everywhere is told once per check: five times.
TEST_F(EleccionDeFormulario, SinFilaNiFormularioCincoAvisos) {
    // The answers are queued before the call. The missing file reads as the program folder plus
    // ".rpt" because COMANDA has no row to give a name, and the key's own name is offered in its
    // place.
    for (int i = 0; i < 5; ++i)
        op_.AnswerMsgBox(platform::ui::vbOK).Text(
            "No se encuentra el Archivo " + P(".rpt") +
            " (COMANDA) por favor verifique la configuracion de Reportes\r\n Se tomara en su lugar el formulario " +
            P("COMANDA.rpt"));
    const Eleccion e = Elige("COMANDA", "", "");
    // The substitute name is returned although no COMANDA.rpt was written either.
    EXPECT_EQ(e.principal, P("COMANDA.rpt"));
    EXPECT_EQ(e.copias, (FormulariosPorCopia{P("COMANDA.rpt"), P("COMANDA.rpt"), P("COMANDA.rpt"), P("COMANDA.rpt")}));
}

// The names from the table come back as cache copies when the cache is on.
TEST_F(EleccionDeFormulario, LasCopiasSeImprimenDesdeElCache) {
    Configura("RPT_SinCache", "NO");
    const Eleccion e = Elige("FC-A", "", "");
    EXPECT_THAT(e.principal, StartsWith(RaizCache() + "/"));
    EXPECT_THAT(e.principal, HasSubstr("/FacturaA_"));
    // The third copy, the first one that FC-A's row gives a form of its own.
    EXPECT_THAT(e.copias[2], HasSubstr("/FacturaA_Duplicado_"));
    // Reads the cached file back to show that it holds the text SetUp wrote in the source form.
    EXPECT_EQ(Lee(e.principal), "formulario");
}

// On an empty cache, the new copy of one form of a print never purges the
// copy of another form handed out earlier in the same print: neither that of
// a form whose name begins like it, nor that of a form of another folder that
// shares its cache subfolder and its name.
TEST_F(EleccionDeFormulario, UnaCopiaNuevaNoBorraOtraDeLaMismaImpresion) {
    Configura("RPT_SinCache", "NO");
    // A cached name is the form's name, an underscore and more, so a purge of everything beginning
    // "FA_" would also hit the copies of FA_ORIGINAL.
    Escribe(P("FA_ORIGINAL.rpt"), std::string(683, 'o'));
    Escribe(P("FA.rpt"), std::string(500, 'f'));
    // The two folders differ only in case, so this needs a file system that tells them apart.
    const std::string mayusculas = Carpeta("forms/FORMULARIOS"), minusculas = Carpeta("forms/formularios");
    Escribe(mayusculas + "FB.rpt", std::string(300, 'M'));
    Escribe(minusculas + "FB.rpt", std::string(301, 'm'));
    const struct {
        const char* caso;
        // The four file columns of the row. They take a bare name, looked up in the program
        // folder, or a full path. In the second case the third column asks for the first form
        // again, after the other folder's form has been copied.
        std::string archivos[4];
    } casos[] = {
        {"nombre que empieza como otro", {"FA_ORIGINAL", "FA", "", ""}},
        {"otra carpeta con la misma subcarpeta", {mayusculas + "FB.rpt", minusculas + "FB.rpt", mayusculas + "FB.rpt", ""}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Starts each case from nothing, so the copies are made during this one choice and a purge
        // between them can show.
        std::filesystem::remove_all(RaizCache());
        Ejecuta("DELETE FROM TA_REPORTES WHERE NOMBRE = 'STK5'");
        Ejecuta("INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES ('STK5', '" +
                c.archivos[0] + "', '" + c.archivos[1] + "', '" + c.archivos[2] + "', '" + c.archivos[3] + "')");
        const Eleccion e = Elige("STK5", "", "");
        EXPECT_THAT(e.principal, StartsWith(RaizCache() + "/"));
        // Checked after the whole choice is over: a copy purged by a later one would still have
        // its name here but no file.
        EXPECT_TRUE(fs::exists(e.principal)) << e.principal;
        for (const std::string& copia : e.copias) {
            EXPECT_THAT(copia, StartsWith(RaizCache() + "/"));
            EXPECT_TRUE(fs::exists(copia)) << copia;
        }
        // Two different forms must not end up sharing one cached file, even with the same name and
        // subfolder.
        EXPECT_NE(e.copias[0], e.copias[1]);
    }
    Restablece();
}

// A QR start that is not a date: the step goes to the error box; retry runs it
// again, ignore and abort leave the names of the report table.
TEST_F(EleccionDeFormulario, FechaQueNoEsFechaVaAlCuadroDeError) {
    Ejecuta("UPDATE V_TA_UnidadNegocio SET usaefc = 0 WHERE CODIGO = '   1'");
    // This form would win if the electronic step succeeded, so getting FacturaA.rpt below shows
    // that the step was given up.
    Escribe(electronica_ + "eFC-A.RPT", "electronica");
    // Has the shape of a date but names a day that does not exist; the error box is expected to
    // quote it.
    Configura("FechaInicioeFacQR", "31/02/2021");
    const struct {
        std::vector<int> respuestas;
    } casos[] = {{{platform::ui::vbIgnore}}, {{platform::ui::vbRetry, platform::ui::vbRetry, platform::ui::vbIgnore}},
                 {{platform::ui::vbAbort}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuestas.size());
        // Queued in the order the boxes will appear; two retries followed by ignore stand for
        // three failed runs of the step.
        for (int r : c.respuestas) op_.AnswerMsgBox(r).TextContains("31/02/2021");
        const Eleccion e = Elige("FC-A", "", "000100004512A");
        EXPECT_EQ(e.principal, P("FacturaA.rpt"));
        EXPECT_EQ(e.copias[2], P("FacturaA_Duplicado.rpt"));
        // No answer may remain: one left over would mean that a retry did not run the step again.
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    }
    // The boxes add up over the three cases: 1 + 3 + 1.
    EXPECT_EQ(op_.Asked().size(), 5u);
}

}  // namespace
