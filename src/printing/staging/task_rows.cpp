// The voucher's task rows ('TA'): its labour lines with the rich-text row of
// an additional description, or with a task filter and no line of that task,
// the task's diary entries.
#include "database/db_dll.h"
#include "platform/util/text.h"
#include "printing/staging/staging.h"
#include "printing/vouchers/voucher_text.h"
#include "session/formatting.h"

namespace printing::staging {

using database::gDBPrincipal;
using platform::text::IFind;
using platform::text::Trim;

namespace {

constexpr const char* kHorasOcultas = "      ";
constexpr const char* kCabeceraRtf = "{\\rtf1\\ansi ";

// The task's time: minutes as hours and minutes in the configured form, or
// six blanks when a work order hides its amounts' hours.
std::string TextoHoras(const Preparacion& p, const database::FilaLeida& fila, const std::string& columna) {
    // The type test is part of the condition: the setting alone blanks nothing on vouchers of
    // other types.
    if (p.noMostrarImportesEnOT && EsUnoDe(p.tc, {"OT"})) return kHorasOcultas;
    const ado::Value minutos = database::ValorDe(fila, columna);
    long horas = 0, resto = 0;
    // A null or blank time is passed on as 0, so the column gets a formatted zero rather than
    // failing on the conversion.
    return session::MinutosATextoHoraConSeparador(minutos.IsNull() || Trim(minutos.AsText()).empty() ? ado::Value(0) : minutos,
                                      horas, resto, p.separadorHora);
}

// The header may stand anywhere in the text, not only at its start, so text with something before
// it still counts as rich.
bool EsTextoRico(const std::string& texto) {
    const std::string t = Trim(texto);
    return IFind(t, "{\\rtf1\\ansi") != std::string::npos || IFind(t, "{\\rtf1\\fbidis") != std::string::npos;
}

// An empty string counts as blank too, because the search then finds no position at all.
bool SoloBlancos(const std::string& texto) {
    return texto.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Writes one row per labour line and a second one when that line has a rich additional
// description. Each row is built between IniciaFila and InsertaPares, so a column added outside
// that stretch would not belong to it.
void FilasDeLineas(Preparacion& p, const database::FilasLeidas& lineas) {
    for (const database::FilaLeida& l : lineas) {
        const std::string tarea = Trim(Texto(l, "IDTAREA"));
        IniciaFila(p, "TA");
        Par("Columna1", tarea);
        Par("Columna2", Trim(Texto(l, "Descripcion")));
        Par("Columna3", " ");
        Par("Columna4", TextoHoras(p, l, "Horas"));
        Par("Columna5", Formateado(Importe(l, "ValorHora")));
        Par("Columna6", Formateado(Importe(l, "Total")));
        Par("Columna7", Formateado(Importe(l, "valorHora_S_Iva")));
        InsertaPares();

        std::string adicional = Texto(l, "descripcionadicional");
        // A plain or empty additional description gives no second row; the loop goes straight to
        // the next line.
        if (!EsTextoRico(adicional)) continue;
        IniciaFila(p, "TA");
        Par("COLUMNA1", tarea);
        Par("COLUMNA2", QuitaAcentos(adicional));
        Par("COLUMNA3", "");
        // The text row carries no time or price of its own, so these columns are filled with "0".
        for (const char* c : {"COLUMNA4", "COLUMNA5", "COLUMNA6", "COLUMNA7"}) Par(c, "0");
        InsertaPares();
    }
}

// The heading is added before the entries are looked at, so a filtered task with no diary entries
// still gets its section title. The caller must have set p.tituloSeccion by then.
void FilasDelDiario(Preparacion& p) {
    const database::FilasLeidas entradas =
        Lee("SELECT * FROM V_MV_DIARIOS " + p.cpte.condicion + " and idtarea = " +
            gDBPrincipal().SQLTexto(p.filtroTarea) + " ORDER BY ID ");
    AgregaTituloSeccion(p);
    for (const database::FilaLeida& e : entradas) {
        const std::string descripcion = Trim(Texto(e, "Descripcion"));
        const std::string observaciones = Texto(e, "Observaciones");
        IniciaFila(p, "TA");
        Par("Columna1", Trim(Texto(e, "IDTAREA")));
        // With observations, both texts go into one cell behind a rich-text header; without them
        // the bare description is stored and no header is added.
        Par("Columna2", SoloBlancos(observaciones)
                            ? descripcion
                            : kCabeceraRtf + descripcion + "\r\n " + observaciones);
        Par("Columna3", " ");
        Par("Columna4", TextoHoras(p, e, "Minutos"));
        for (const char* c : {"Columna5", "Columna6", "Columna7"}) Par(c, "0");
        InsertaPares();
    }
}

}  // namespace

// Relies on p.cpte.condicion, which already begins with " WHERE", so the task filter can be
// appended with "and". It must therefore run after the voucher's context has been set.
void AgregaFilasTareas(Preparacion& p) {
    std::string consulta = "SELECT * FROM V_MV_CPTETAREAS  " + p.cpte.condicion;
    if (p.ConFiltroTarea()) consulta += " and idtarea = " + gDBPrincipal().SQLTexto(p.filtroTarea);
    const database::FilasLeidas lineas = Lee(consulta + " ORDER BY ID ");
    // Without a filter, no lines means no section, not even a heading. With a filter, the diary is
    // tried instead.
    if (lineas.empty() && !p.ConFiltroTarea()) return;
    p.tituloSeccion = EsUnoDe(p.tc, {"PR", "OT"}) ? "Detalles de Tareas a Realizar" : "Detalles de Tareas Realizadas";
    if (lineas.empty()) {
        FilasDelDiario(p);
        return;
    }
    AgregaTituloSeccion(p);
    FilasDeLineas(p, lineas);
}

}  // namespace printing::staging
