// BORRAR on the article on screen: an article nothing else refers to goes
// with all its own rows and pictures; one that other data uses is refused
// with a message and nothing changes.
#include "items/window/walk/session.h"

#include "items/services/article_rows.h"
#include "items/window/walk/photo.h"

#include <sqlite3.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace itemstest::paseo {

std::vector<std::string> Sesion::Consulta(const std::string& sql) {
    std::vector<std::string> r;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(lector_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        throw std::runtime_error(std::string(sqlite3_errmsg(lector_)) + ": " + sql);
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        r.push_back(t ? Trim(t) : std::string());
    }
    sqlite3_finalize(st);
    return r;
}

std::string LiteralDeCodigo(const std::string& codigo) {
    std::string literal;
    for (char ch : Trim(codigo)) literal += ch == '\'' ? std::string("''") : std::string(1, ch);
    return literal;
}

// The variants a deletion takes with the article: the articles whose code is
// its code and three more parts, with a default size (an article under such a
// code without one is an article of its own).
std::vector<std::string> Sesion::VariantesDe(const std::string& codigo) {
    std::vector<std::string> r;
    for (const std::string& v : Consulta("SELECT IDARTICULO FROM Quendaril WHERE trim(IDARTICULO) LIKE '" +
                                         LiteralDeCodigo(codigo) + "|%' AND NOT TalleDefault IS NULL"))
        if (std::count(v.begin(), v.end(), '|') == 3) r.push_back(v);
    return r;
}

// What keeps an article from going: the program's own list of the tables
// that use an article, counted here on the reader for the article and the
// variants that would go with it.
std::vector<std::string> Sesion::UsosDe(const std::string& codigo) {
    std::vector<std::string> codigos = {Trim(codigo)};
    for (const std::string& v : VariantesDe(codigo)) codigos.push_back(v);
    std::string lista;
    for (const std::string& c : codigos) lista += (lista.empty() ? "" : ", ") + ("upper('" + LiteralDeCodigo(c) + "')");
    lista = "(" + lista + ")";
    std::vector<std::string> r;
    for (const std::string& c : codigos)
        for (const items::TablaQueUsa& t : items::TablasQueUsanArticulo()) {
            if (t.soloConProcedencia && !procedenciaComoId_) continue;
            std::string donde;
            for (const char* col : t.columnas)
                donde += (donde.empty() ? "" : " OR ") + ("upper(trim(" + std::string(col) + ")) = upper('" +
                                                          LiteralDeCodigo(c) + "')");
            if (t.salvo) donde = "(" + donde + ") AND NOT upper(trim(" + std::string(t.salvo) + ")) IN " + lista;
            const auto n = Consulta("SELECT COUNT(*) FROM " + std::string(t.tabla) + " WHERE " + donde);
            if (!n.empty() && n[0] != "0")
                r.push_back((c == codigos.front() ? std::string() : "its variant " + c + ": ") + t.leyenda + " (" +
                            t.tabla + ", " + n[0] + " rows)");
        }
    return r;
}

void Sesion::Borrar(const Accion& a) {
    const EstadoVentana e = Estado();
    if (codigo_.empty() || !e.cargado || e.nuevo) {
        ++r_.omitidas;
        return;
    }
    const std::string codigo = codigo_;
    Baja b{codigo, UsosDe(codigo)};
    if (a.si && b.usos.empty()) {
        // Deleted whole: its row and every row of its own, in one go.
        Efecto baja;
        baja.nombre = "deletion of " + codigo;
        baja.articulo = codigo;
        baja.todoQuitado = true;
        baja.principal = {"QUENDARIL-"};
        deLaAccion_.push_back(baja);
        // Its variants go with it, each whole.
        for (const std::string& v : VariantesDe(codigo)) {
            Efecto variante = baja;
            variante.nombre = "deletion of " + v + ", variant of " + codigo;
            variante.articulo = v;
            deLaAccion_.push_back(variante);
        }
    }
    if (a.si) baja_ = b;
    if (!ClicEnBarra("BORRAR")) {
        baja_.reset();
        deLaAccion_.clear();
        ++r_.omitidas;
    }
}

// What the deletion asked for must show once the action is done: an unused
// article gone, a used one refused by a message.
void Sesion::VerificaBaja() {
    if (!baja_) return;
    if (baja_->usos.empty()) {
        for (const Efecto& e : deLaAccion_) {
            if (!e.todoQuitado) continue;
            if (!e.visto) {
                Falla_("edicion",
                       {"BORRAR on " + baja_->codigo + ", which nothing else uses, did not delete " +
                        (IEquals(e.articulo, baja_->codigo) ? std::string("it") : e.articulo)},
                       {"baja no hecha"});
                continue;
            }
            // Deleted whole: no row of any table names it any more, and no
            // picture of the data folder is its.
            std::vector<std::string> quedan;
            std::set<std::string> firma;
            for (const auto& [tabla, t] : foto_) {
                const int id = t.Indice("IDARTICULO");
                if (id < 0) continue;
                for (const auto& [_, f] : t.filas)
                    if (IEquals(Plano(f[static_cast<size_t>(id)]), e.articulo)) {
                        quedan.push_back("  " + tabla + ": " + clerk::TextoFila({t.columnas, {}}, f));
                        firma.insert("baja sin " + Mayus(tabla));
                    }
            }
            for (const auto& [ruta, _] : archivos_)
                if (IEquals(ArticuloDeArchivo(ruta), e.articulo)) {
                    quedan.push_back("  " + std::string(kCarpetaDeDatos) + ": " + ruta);
                    firma.insert("baja sin " + Mayus(kCarpetaDeDatos));
                }
            if (quedan.empty()) continue;
            quedan.insert(quedan.begin(), "BORRAR on " + baja_->codigo + " deleted " + e.articulo +
                                              " but left rows or pictures that name it:");
            Falla_("cambio", quedan, firma);
        }
        return;
    }
    if (AvisosDeAceptar().empty()) {
        std::vector<std::string> d = {"BORRAR on " + baja_->codigo + " told the clerk nothing, and it is used by:"};
        for (const std::string& u : baja_->usos) d.push_back("  " + u);
        Falla_("aviso", d, {"baja sin aviso"});
    }
}

}  // namespace itemstest::paseo
