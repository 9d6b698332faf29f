#include "items/window/walk/session.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "items/window/walk/program_side.h"
#include "items/window/window_interior.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"

namespace itemstest::paseo {

int Sesion::Descargas() {
    return EnVentana([&] {
        int n = 0;
        for (const auto& p : servicios_->pedidos)
            if (platform::text::IStartsWith(p.ruta, "/UPC/")) ++n;
        return n;
    });
}

// ---- The checks ----

std::vector<std::string> Sesion::AvisosDeAceptar(size_t desde) {
    std::vector<std::string> r;
    const auto avisos = operador_->Avisos();
    for (size_t i = std::max(avisosAntes_, desde); i < avisos.size(); ++i)
        if (avisos[i].tipo == "MsgBox" && (avisos[i].estilo & 7) == platform::ui::vbOKOnly) r.push_back(avisos[i].texto);
    return r;
}

void Sesion::Verifica(const Accion& a, const EstadoVentana& antes, const EstadoVentana& despues) {
    const std::string accion = std::string(NombreTipo(a.tipo)) + (a.que.empty() ? "" : " " + a.que);
    // Looking at an article opens no prompt and fetches nothing.
    const bool mira = (a.tipo == Tipo::Tabulado || a.tipo == Tipo::Enters || a.tipo == Tipo::Pestana ||
                       a.tipo == Tipo::Flechas || a.tipo == Tipo::Carga || a.tipo == Tipo::CargaBarras ||
                       a.tipo == Tipo::CargaDescripcion) &&
                      !comandoDelPanel_;
    if (mira) {
        const auto avisos = operador_->Avisos();
        for (size_t i = avisosAntes_; i < avisos.size(); ++i)
            if (avisos[i].tipo == "InputBox")
                Falla_("aviso", {"\"" + avisos[i].texto + "\" asked during " + accion}, {"aviso " + avisos[i].texto});
        if (Descargas() > descargasAntes_)
            Falla_("aviso", {"a picture download started during " + accion}, {"descarga"});
    }
    // A save whose code field holds a code no stored article has (a new
    // article's, or one put there over a loaded article, as the free-code
    // buttons do) saves a new article: the save's check of the code field
    // begins it, keeping what the window shows. A window waiting for a code
    // saves nothing.
    const bool guarda = a.tipo == Tipo::Grabar && !antes.codigo.empty() && (antes.cargado || antes.nuevo);
    const bool libre = guarda && !Grabado(antes.codigo);
    const bool alta = libre || (guarda && antes.nuevo);
    // The tables, when the database was written.
    long long version = -1;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(lector_, "PRAGMA data_version", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) version = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    std::vector<clerk::Cambio> cambios;
    if (version != version_) {
        version_ = version;
        Foto nueva = Fotografia(lector_, &foto_);
        cambios = Cambios(foto_, nueva);
        foto_ = std::move(nueva);
    }
    // The files the program keeps in its data folder are stored data too;
    // its error log, written when an error reached the clerk, is an error.
    {
        Archivos ahora = FotoDeArchivos(carpetaDatos_);
        for (clerk::Cambio& c : CambiosDeArchivos(archivos_, ahora)) {
            const std::string archivo = Plano(ValorDe(c.columna.empty() ? c.fila : c.filaAntes, "ARCHIVO"));
            if (IEquals(archivo, "BVERR.LOG")) {
                // A sibling program the station lacks is the launch's own
                // "not found" path, logged as its box is shown.
                std::ifstream f(carpetaDatos_ + "/" + archivo);
                std::vector<std::string> nuevas;
                size_t n = 0;
                for (std::string linea; std::getline(f, linea); ++n)
                    if (n >= lineasDelLog_ && linea.find("File not found") == std::string::npos) nuevas.push_back(linea);
                lineasDelLog_ = n;
                if (nuevas.empty()) continue;
                std::vector<std::string> d = {"the error log got lines during " + accion + ":"};
                for (const std::string& l : nuevas) d.push_back("  " + l);
                const size_t mensaje = nuevas.front().find("Mensaje");
                Falla_("error", d, {"log " + nuevas.front().substr(mensaje == std::string::npos ? 0 : mensaje, 80)});
                continue;
            }
            cambios.push_back(std::move(c));
        }
        archivos_ = std::move(ahora);
    }
    const bool grabo = a.tipo == Tipo::Grabar && despues.aceptar;
    // The article whose save the action ran: what every save writes is
    // allowed on its own rows only.
    std::vector<std::string> codigos = grabadosPorAccion_;
    if (grabo && !Trim(antes.codigo).empty()) codigos.push_back(Trim(antes.codigo));
    std::vector<ArticuloGrabado> grabados;
    for (const std::string& codigo : codigos) {
        ArticuloGrabado g;
        g.codigo = codigo;
        const Tabla& t = foto_["Quendaril"];
        const int id = t.Indice("IDARTICULO"), unidad = t.Indice("IDUNIDAD"), proveedor = t.Indice("CuentaProveedor");
        for (const auto& [_, f] : t.filas)
            if (id >= 0 && IEquals(Plano(f[static_cast<size_t>(id)]), g.codigo)) {
                if (unidad >= 0) g.unidad = Plano(f[static_cast<size_t>(unidad)]);
                if (proveedor >= 0) g.proveedor = Plano(f[static_cast<size_t>(proveedor)]);
            }
        g.cuentaVenta = cuentaVenta_;
        g.cuentaCompra = cuentaCompra_;
        grabados.push_back(g);
    }
    // A new article (a code no article has, or F3) is written whole by its save.
    if (alta) {
        Efecto nuevo;
        nuevo.nombre = "new article " + antes.codigo;
        nuevo.articulo = antes.codigo;
        nuevo.todoNuevo = true;
        // Its row, unless a save before this one wrote it already.
        if (libre) nuevo.principal = {"QUENDARIL+"};
        deLaAccion_.push_back(nuevo);
        for (Efecto& e : pendientes_)
            if (IEquals(e.articulo, antes.codigo)) e.principal.clear();
    }
    // The standard window's save of a stored article hands its master data on
    // to the article's variants.
    const bool propaga = c_.estacion == Estacion::Estandar && a.tipo == Tipo::Grabar && antes.cargado &&
                         !antes.nuevo && !antes.codigo.empty();
    std::vector<std::string> fuera;
    std::set<std::string> firma;
    bool escrito = false;
    for (const clerk::Cambio& c : cambios) {
        // The user's saved window values (per user, not the article's).
        if (EsValorGuardadoDeVentana(c)) continue;
        escrito = true;
        const Permiso* permiso = nullptr;
        for (const ArticuloGrabado& g : grabados)
            if (!permiso) permiso = PermisoDe(c, g);
        bool explicado = permiso != nullptr;
        if (explicado)
            r_.permitidas[c.tabla + (c.columna.empty() ? (c.agregada ? " row+" : " row-") : "." + c.columna) + " " +
                          c.antes + " -> " + c.despues] = permiso->regla;
        for (Efecto& e : pendientes_) explicado = Explica(e, c, explicado) || explicado;
        for (Efecto& e : deLaAccion_) explicado = Explica(e, c, explicado) || explicado;
        if (!explicado && propaga) explicado = DeLaPropagacion(c, antes.codigo);
        if (explicado && c.columna.empty() && !c.agregada && IEquals(c.tabla, "Tormiral")) FilaDeListaQuitada(c);
        if (!explicado) {
            fuera.push_back(c.linea);
            firma.insert(Mayus(c.tabla) + (c.columna.empty() ? (c.agregada ? "+" : "-") : "." + Mayus(c.columna)));
        }
    }
    if (a.tipo == Tipo::Grabar && !despues.aceptar && escrito) {
        std::vector<std::string> d = {"a save that did not complete wrote to the database"};
        for (const std::string& x : AvisosDeAceptar()) d.push_back("box: " + x);
        for (const clerk::Cambio& c : cambios) d.push_back(c.linea);
        Falla_("cambio", d, {"grabacion rechazada"});
    }
    if (!fuera.empty()) {
        std::vector<std::string> d = {accion + " on " + (antes.codigo.empty() ? "the empty window" : antes.codigo) +
                                      " changed what the clerk did not:"};
        for (const Efecto& e : pendientes_) d.push_back("  (edits on screen: " + e.nombre + ")");
        d.insert(d.end(), fuera.begin(), fuera.end());
        Falla_("cambio", d, firma);
    }
    const std::string grabado = grabados.empty() ? std::string() : grabados.back().codigo;
    if (!grabado.empty() && IEquals(grabado, pantallaDe_)) {
        // What the window shows once saved, when it keeps the article on
        // screen: the save's own last pass may have worked values out again.
        if (despues.cargado && IEquals(despues.codigo, grabado)) pantalla_ = Pantalla();
        else if (std::any_of(pendientes_.begin(), pendientes_.end(), [](const Efecto& e) { return e.recalculada; }))
            for (const char* c : {"COSTO", "PRECIO1", "PRECIO2", "PRECIO3", "PRECIO4", "UTILIDAD", "FHULTIMOCOSTO"})
                pantalla_.erase(c);
        VerificaLoMostrado(cambios, grabado);
    }
    VerificaValores(cambios);
    VerificaMargenSinPrecio(cambios);
    VerificaDecimales(cambios);
    VerificaSeguro(cambios, grabados);
    VerificaBaja();
    if (grabo && antes.nuevo) Visto(antes.codigo);
    if (grabo) {
        ++r_.grabaciones;
        for (const Efecto& e : deLaAccion_)
            if (e.todoNuevo && !e.principal.empty() && !e.visto)
                Falla_("edicion", {"saved, but the " + e.nombre + " was not written"}, {"alta no escrita"});
        for (const Efecto& e : pendientes_)
            if (!e.principal.empty() && !e.visto)
                Falla_("edicion", {"saved, but the edit " + e.nombre + " of " + e.articulo + " was not stored"},
                       {"edicion " + e.nombre});
        pendientes_.clear();
    }
}

// An untick removes the list's row before the sale grid is written back, and
// the grid read again has no row for it: what was typed in that row is
// stored nowhere. A group's row is still stored in the group's other lists
// that hold the article.
void Sesion::FilaDeListaQuitada(const clerk::Cambio& c) {
    const std::string articulo = ArticuloDeFila(c.fila);
    const auto esUntick = [&](const Efecto& e) {
        return e.quita.count("TORMIRAL") && IEquals(e.articulo, articulo) && FilaDelEfecto(e, c);
    };
    if (std::none_of(pendientes_.begin(), pendientes_.end(), esUntick) &&
        std::none_of(deLaAccion_.begin(), deLaAccion_.end(), esUntick))
        return;
    // The article's price rows as they stand now.
    std::vector<clerk::Cambio> quedan;
    const Tabla& t = foto_["Tormiral"];
    for (const auto& [_, f] : t.filas) {
        clerk::Cambio q;
        q.tabla = c.tabla;
        for (size_t i = 0; i < t.columnas.size() && i < f.size(); ++i) q.fila.emplace_back(t.columnas[i], f[i]);
        if (IEquals(ArticuloDeFila(q.fila), articulo)) quedan.push_back(std::move(q));
    }
    for (Efecto& e : pendientes_) {
        // Cells typed in the sale grid: their rows, by ID or by list.
        if (e.tablaFilas != "TORMIRAL" || !e.agrega.empty() || !e.quita.empty() || e.filas.empty() ||
            !IEquals(e.articulo, articulo))
            continue;
        Efecto sola = e;
        std::erase_if(e.filas, [&](const std::map<std::string, std::string>& f) {
            sola.filas = {f};
            return FilaDelEfecto(sola, c);
        });
        if (e.filas.empty()) e.filas = {{{"ID", "<none>"}}};
        sola.filas = e.filas;
        if (std::none_of(quedan.begin(), quedan.end(), [&](const clerk::Cambio& q) { return FilaDelEfecto(sola, q); }))
            e.principal.clear();
    }
}

bool Sesion::DeLaPropagacion(const clerk::Cambio& c, const std::string& padre) {
    if (!IEquals(c.tabla, "Quendaril") || c.columna.empty()) return false;
    const std::string variante = ArticuloDeFila(c.filaAntes);
    const std::string prefijo = Trim(padre) + "|";
    if (variante.size() <= prefijo.size() || !platform::text::IStartsWith(variante, prefijo)) return false;
    for (const auto& [col, v] : c.filaAntes)
        if (IEquals(col, "TalleDefault") && v == "<null>") return false;
    // The variant's own columns stay as they are: its sex key and web flag
    // too, which the variants window sets per variant.
    for (const char* propia : {"IDARTICULO", "CodigoBarra", "Suspendido", "imagen", "TalleDefault", "ColorDefault",
                               "CodigoArtProveedor", "SexoDefault", "URL1"})
        if (IEquals(c.columna, propia)) return false;
    // The parent as stored now.
    const Tabla& t = foto_["Quendaril"];
    auto indice = [&](const std::string& nombre) -> int {
        for (size_t i = 0; i < t.columnas.size(); ++i)
            if (IEquals(t.columnas[i], nombre)) return static_cast<int>(i);
        return -1;
    };
    const int id = indice("IDARTICULO"), talle = indice("TalleDefault"), col = indice(c.columna);
    if (id < 0 || talle < 0 || col < 0) return false;
    const std::vector<std::string>* fila = nullptr;
    for (const auto& [_, f] : t.filas)
        if (IEquals(Plano(f[static_cast<size_t>(id)]), Trim(padre)) && f[static_cast<size_t>(talle)] == "<null>") fila = &f;
    if (!fila) return false;
    const std::string& delPadre = (*fila)[static_cast<size_t>(col)];
    if (IEquals(c.columna, "Descripcion")) {
        // The parent's description, the sex key (after the first "|"), the
        // size name and the colour name; at most 100 characters.
        auto texto = [](const std::string& v) {
            if (v == "<null>") return std::string();
            return v.size() >= 2 && v.front() == '\'' ? v.substr(1, v.size() - 2) : v;
        };
        const std::string codigo = Trim(variante);
        std::vector<size_t> barras;
        for (size_t i = 0; i < codigo.size(); ++i)
            if (codigo[i] == '|') barras.push_back(i);
        const std::string sexo = Trim(codigo.substr(barras[0] + 1, 1));
        std::string talleCodigo, colorCodigo = codigo;
        if (barras.size() >= 3) {
            talleCodigo = Trim(codigo.substr(barras[1] + 1, barras[2] - barras[1] - 1));
            colorCodigo = Trim(codigo.substr(barras[2] + 1));
        }
        auto nombre = [&](const char* clase, const std::string& pieza) {
            // The catalogue keeps its codes at the article code's fixed width.
            auto sinFinales = [](std::string x) {
                while (!x.empty() && x.back() == ' ') x.pop_back();
                return x;
            };
            const std::string buscado = sinFinales(platform::suite::gUtilGeneral().AnchoFijo(pieza, 25));
            std::string r;
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(lector_, "SELECT CLAVE, VALOR, DESCRIPCION FROM TA_CONFIGURACION", -1, &st, nullptr);
            while (r.empty() && sqlite3_step(st) == SQLITE_ROW) {
                auto columna = [&](int i) {
                    const auto* x = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                    return std::string(x ? x : "");
                };
                if (platform::text::IStartsWith(columna(0), clase) && IEquals(sinFinales(columna(2)), buscado))
                    r = Trim(columna(1));
            }
            sqlite3_finalize(st);
            return r;
        };
        const std::string esperada =
            Trim(QString::fromStdString(texto(delPadre) + " " + sexo + " " + nombre("TALLE_ART_", talleCodigo) + " " +
                                        nombre("COLOR_ART_", colorCodigo))
                     .left(100)
                     .toStdString());
        return Plano(c.despues) == esperada;
    }
    // Every other column takes the parent's value as stored (the photograph
    // writes numbers at their column's decimals); a null
    // "CostoInsumoIndependiente" is written as 0.
    if (delPadre == c.despues) return true;
    return IEquals(c.columna, "CostoInsumoIndependiente") && delPadre == "<null>" && c.despues == "0";
}

namespace {

// A number as the save writes it into a text column: a decimal point, at
// most four decimals, no trailing zeros.
std::string NumeroEnTexto(double v) {
    std::string t = QString::number(v, 'f', 4).toStdString();
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return t == "-0" ? "0" : t;
}

}  // namespace

void Sesion::AnotaPantalla() {
    pantalla_ = Pantalla();
    pantallaDe_ = codigo_;
}

std::map<std::string, std::string> Sesion::Pantalla() {
    return EnVentana([&] {
        std::map<std::string, std::string> r;
        for (QWidget* c : W().txtFields) {
            if (!c) continue;
            const std::string columna = Mayus(W().ColumnaDe(c));
            if (columna.empty()) continue;
            if (auto* e = qobject_cast<QLineEdit*>(c)) r[columna] = e->text().toStdString();
            else if (auto* p = qobject_cast<QPlainTextEdit*>(c)) r[columna] = p->toPlainText().toStdString();
        }
        // The length column holds a perishable article's shelf life (every
        // article's on the retail window): the days box is the field the
        // save takes it from (its placeholder or an empty box are 0 days),
        // whatever the standard window's measures page holds.
        const QCheckBox* perecedero = W().Check("Perecedero");
        if (c_.estacion == Estacion::Retail || (perecedero && perecedero->isChecked())) {
            const std::string dias = InteriorBase::TxtDiasCaducidad(W())->text().toStdString();
            const std::optional<double> v = Trim(dias).empty() ? 0.0 : NumeroDeEstacion(dias, DecimalComa());
            r["LARGO"] = v ? NumeroEnTexto(*v) : dias;
        }
        return r;
    });
}

namespace {
const char* const kSinClaseDeCompra = ", a sale row takes no list price, freight or insurance";
const char* const kVaciaLaAlta = ", the save of a new article empties it";
}  // namespace

// On the retail station classes 1 to 3 are the purchase chain's list price,
// freight and insurance: a sale row the save adds stores none of them.
bool Sesion::ClaseQueLaVentaNoToma(const clerk::Cambio& c, const std::string& columna) const {
    if (c_.estacion != Estacion::Retail || !c.agregada || !IEquals(c.tabla, "Tormiral") ||
        Plano(ValorDe(c.fila, "TIPOLISTA")) != "V")
        return false;
    return IEquals(columna, "PRECIO1") || IEquals(columna, "PRECIO2") || IEquals(columna, "PRECIO3");
}

// The retail save of a new article empties its classes 4 to 8 and its
// price policy before it writes anything: whatever those fields showed.
bool Sesion::VaciaLaAltaRetail(const std::string& columna) const {
    if (c_.estacion != Estacion::Retail) return false;
    for (const char* c : {"PRECIO4", "PRECIO5", "PRECIO6", "PRECIO7", "PRECIO8", "POLITICAPRECIOS"})
        if (IEquals(columna, c)) return true;
    return false;
}

namespace {
// Whether `texto` is the pieces joined in some order (each used once).
bool UneEnAlgunOrden(const std::string& texto, std::vector<std::string> piezas) {
    if (piezas.empty()) return texto.empty();
    for (size_t i = 0; i < piezas.size(); ++i) {
        if (texto.compare(0, piezas[i].size(), piezas[i]) != 0) continue;
        std::vector<std::string> resto = piezas;
        resto.erase(resto.begin() + static_cast<std::ptrdiff_t>(i));
        if (UneEnAlgunOrden(texto.substr(piezas[i].size()), std::move(resto))) return true;
    }
    return false;
}
}  // namespace

// The article's categories are rows of V_MA_ARTCATREL (the item row's
// IdCategoria column is never written): after a save its field shows the
// description of each of its rows, followed by ", " (an unknown code shows
// the separator alone), in whatever order the rows were read.
void Sesion::VerificaCategorias(const std::string& mostrado, const std::string& articulo,
                                std::vector<std::string>& distintos, std::set<std::string>& firma) {
    const Tabla& rel = foto_["V_MA_ARTCATREL"];
    const Tabla& cat = foto_["V_TA_CATEGORIAARTICULO"];
    const int ia = rel.Indice("IDARTICULO"), ic = rel.Indice("IDCATEGORIA");
    const int cc = cat.Indice("IDCATEGORIA"), cd = cat.Indice("DESCRIPCION");
    if (ia < 0 || ic < 0 || cc < 0 || cd < 0) return;
    std::vector<std::string> piezas, codigos;
    for (const auto& [_, f] : rel.filas) {
        if (!IEquals(Plano(f[static_cast<size_t>(ia)]), articulo)) continue;
        const std::string codigo = Plano(f[static_cast<size_t>(ic)]);
        std::string descripcion;
        for (const auto& [__, g] : cat.filas)
            if (IEquals(Plano(g[static_cast<size_t>(cc)]), codigo)) descripcion = Plano(g[static_cast<size_t>(cd)]);
        piezas.push_back(descripcion + ", ");
        codigos.push_back(codigo);
    }
    if (UneEnAlgunOrden(mostrado, piezas)) return;
    std::string guardadas;
    for (const std::string& c : codigos) guardadas += (guardadas.empty() ? "" : ", ") + c;
    distintos.push_back("  V_MA_ARTCATREL[" + articulo + "] stored the categories {" + guardadas +
                        "}, its field showed '" + mostrado + "'");
    firma.insert("valor V_MA_ARTCATREL");
}

void Sesion::VerificaLoMostrado(const std::vector<clerk::Cambio>& cambios, const std::string& articulo) {
    const Tabla& t = foto_["Quendaril"];
    std::vector<std::string> distintos;
    std::set<std::string> firma;
    if (const auto categorias = pantalla_.find("IDCATEGORIA"); categorias != pantalla_.end()) {
        const std::string mostrado = categorias->second;
        pantalla_.erase(categorias);
        VerificaCategorias(mostrado, articulo, distintos, firma);
    }
    auto compara = [&](const std::string& columna, const std::string& guardado) {
        const int i = t.Indice(columna);
        const auto mostrado = pantalla_.find(Mayus(columna));
        if (i < 0 || mostrado == pantalla_.end()) return;
        const Forma& f = t.formas[static_cast<size_t>(i)];
        // A date shows in the station's form; a picture's path shows where
        // it is on this station's disk, and is stored in the database's form.
        if (f.fecha || IEquals(columna, "RutaImagen")) return;
        if (GuardadoComoSeMostro(f, mostrado->second, guardado, DecimalComa())) return;
        distintos.push_back("  Quendaril[" + articulo + "] " + columna + " stored " + guardado + ", its field showed '" +
                            mostrado->second + "'");
        firma.insert("valor QUENDARIL." + Mayus(columna));
    };
    const bool nuevo = std::any_of(cambios.begin(), cambios.end(), [&](const clerk::Cambio& c) {
        return IEquals(c.tabla, "Quendaril") && c.agregada && IEquals(ArticuloDeFila(c.fila), articulo);
    });
    // The retail save empties a new article's classes 4 to 8 and its price
    // policy before anything reads them (kept values shown in those hidden
    // fields too): the row and its sale lists take them empty, and the row
    // stores them in the empty form (NULL, 0 or blanks).
    auto vaciadaAlGrabar = [&](const std::string& columna) { return nuevo && VaciaLaAltaRetail(columna); };
    // The sale class's price as shown, before the save empties it: the
    // margin's own check and the last pass work the margin out of it.
    const std::map<std::string, std::string> mostradaAntes =
        nuevo && c_.estacion == Estacion::Retail ? pantalla_ : std::map<std::string, std::string>();
    for (auto& [columna, mostrado] : pantalla_)
        if (vaciadaAlGrabar(columna)) mostrado.clear();
    // Its last pass then works a new article's price chain out from what its
    // fields showed (values kept from the article before too): the cost and
    // the insurance are stored as that chain gives them, in value.
    std::map<std::string, std::pair<double, double>> deLaCadena;  // column: the value, the tolerance
    if (nuevo && c_.estacion == Estacion::Retail) {
        const QDate d = QDate::currentDate();
        const CadenaDeUnaAlta k = CadenaDeLaAlta(pantalla_, std::atoi(claseLista_.c_str()), DecimalComa(),
                                                 d.year() * 10000 + d.month() * 100 + d.day());
        // Half a unit of the shown decimals, and the steps' own roundings
        // (the insurance at three decimals, each discount at four).
        const double medio = 0.5 * std::pow(10.0, -decimales_) + 0.0011;
        if (k.costo) deLaCadena["COSTO"] = {*k.costo, medio};
        if (k.seguro) deLaCadena["PRECIO3"] = {*k.seguro, 0.0005 + 1e-6};
        if (k.porcSeguro) deLaCadena["PORCSEGURO"] = {*k.porcSeguro, 1e-6};
    }
    for (const clerk::Cambio& c : cambios) {
        // A new article put in the sale lists takes there the prices it has
        // (none where it has none; on the retail station none of classes 1 to 3).
        if (nuevo && IEquals(c.tabla, "Tormiral") && c.agregada && IEquals(ArticuloDeFila(c.fila), articulo) &&
            Plano(ValorDe(c.fila, "TIPOLISTA")) == "V")
            for (int k = 1; k <= 8; ++k) {
                const std::string col = "PRECIO" + std::to_string(k);
                const char* vacia = ClaseQueLaVentaNoToma(c, col) ? kSinClaseDeCompra
                                    : VaciaLaAltaRetail(col)      ? kVaciaLaAlta
                                                                  : nullptr;
                if (vacia) {
                    const std::string guardado = ValorDe(c.fila, col);
                    if (guardado == "<null>") continue;
                    distintos.push_back("  Tormiral[" + Plano(ValorDe(c.fila, "IDLISTA")) + ", " + articulo + "] " +
                                        col + " stored " + guardado + vacia);
                    firma.insert("valor TORMIRAL." + col);
                    continue;
                }
                const auto mostrado = pantalla_.find(col);
                const Tabla& tp = foto_["Tormiral"];
                const int i = tp.Indice(col);
                if (mostrado == pantalla_.end() || i < 0) continue;
                const std::string guardado = ValorDe(c.fila, col);
                if (GuardadoComoSeMostro(tp.formas[static_cast<size_t>(i)], mostrado->second, guardado, DecimalComa())) continue;
                distintos.push_back("  Tormiral[" + Plano(ValorDe(c.fila, "IDLISTA")) + ", " + articulo + "] " + col +
                                    " stored " + guardado + ", the article's field showed '" + mostrado->second + "'");
                firma.insert("valor TORMIRAL." + col);
            }
        if (!IEquals(c.tabla, "Quendaril")) continue;
        if (!c.columna.empty()) {
            if (IEquals(ArticuloDeFila(c.filaAntes), articulo)) compara(c.columna, c.despues);
        } else if (c.agregada && IEquals(ArticuloDeFila(c.fila), articulo)) {
            // A new record is written whole as its save writes it: what its
            // fields showed, and its own form for those left empty.
            for (const auto& [columna, valor] : c.fila) {
                if (vaciadaAlGrabar(columna)) {
                    const std::string plano = Trim(Plano(valor));
                    const std::optional<double> numero = NumeroDeEstacion(plano, false);
                    if (valor == "<null>" || plano.empty() || (numero && *numero == 0.0)) continue;
                    distintos.push_back("  Quendaril[" + articulo + "] " + columna + " stored " + valor + kVaciaLaAlta);
                    firma.insert("valor QUENDARIL." + Mayus(columna));
                    continue;
                }
                const auto mostrado = pantalla_.find(Mayus(columna));
                // The margin the last pass takes from the sale price over the
                // cost it left, as stored.
                if (IEquals(columna, "UTILIDAD") && !mostradaAntes.empty() && mostrado != pantalla_.end()) {
                    const double costo = NumeroDeEstacion(Plano(ValorDe(c.fila, "COSTO")), false).value_or(0);
                    if (const std::optional<double> m =
                            MargenDeLaAlta(mostradaAntes, claseVenta_, costo, decimales_, DecimalComa())) {
                        const std::optional<double> v = NumeroDeEstacion(Plano(valor), false);
                        if (v && std::abs(*v - *m) <= 0.0001 + 1e-6) continue;  // at four decimals
                        char b[64];
                        std::snprintf(b, sizeof b, "%.4f", *m);
                        distintos.push_back("  Quendaril[" + articulo + "] " + columna + " stored " + valor +
                                            ", the sale price its margin gave over the cost stored gives " + b +
                                            " (its field showed '" + mostrado->second + "')");
                        firma.insert("valor QUENDARIL." + Mayus(columna));
                        continue;
                    }
                }
                if (const auto k = deLaCadena.find(Mayus(columna)); k != deLaCadena.end() && mostrado != pantalla_.end()) {
                    const auto [esperado, margen] = k->second;
                    const std::optional<double> v = NumeroDeEstacion(Plano(valor), false);
                    if (v && std::abs(*v - esperado) <= margen) continue;
                    char b[64];
                    std::snprintf(b, sizeof b, "%.4f", esperado);
                    distintos.push_back("  Quendaril[" + articulo + "] " + columna + " stored " + valor +
                                        ", the price chain of what its fields showed gives " + b + " (its field showed '" +
                                        mostrado->second + "')");
                    firma.insert("valor QUENDARIL." + Mayus(columna));
                    continue;
                }
                if (mostrado == pantalla_.end() || Trim(mostrado->second).empty()) continue;
                // An amount field of a new record that shows zero untouched
                // is stored as its save writes an empty one.
                if (valor == "<null>" && NumeroDeEstacion(mostrado->second, DecimalComa()) == 0.0) continue;
                compara(columna, valor);
            }
        }
    }
    if (distintos.empty()) return;
    distintos.insert(distintos.begin(), "the save of " + articulo + " stored what its fields did not show:");
    Falla_("valor", distintos, firma);
}

void Sesion::VerificaDecimales(const std::vector<clerk::Cambio>& cambios) {
    std::vector<std::string> fuera;
    std::set<std::string> firma;
    for (const clerk::Cambio& c : cambios) {
        if (!IEquals(c.tabla, "Quendaril") || c.columna.size() != 7 || !platform::text::IStartsWith(c.columna, "PRECIO") ||
            c.columna[6] < '1' || c.columna[6] > '8' || c.despues == "<null>")
            continue;
        // The retail window's class 3 holds the insurance amount, which its
        // chain writes with three decimals whatever the station's.
        const bool seguro = c_.estacion == Estacion::Retail && c.columna[6] == '3';
        const double escala = std::pow(10.0, seguro ? std::max(decimales_, 3) : decimales_);
        const double v = std::strtod(c.despues.c_str(), nullptr) * escala;
        if (std::abs(v - std::round(v)) < 1e-6) continue;
        fuera.push_back("  " + c.linea);
        firma.insert("decimales QUENDARIL." + Mayus(c.columna));
    }
    if (fuera.empty()) return;
    fuera.insert(fuera.begin(), "a save stored prices past the station's " + std::to_string(decimales_) + " decimals:");
    Falla_("valor", fuera, firma);
}

void Sesion::VerificaMargenSinPrecio(const std::vector<clerk::Cambio>& cambios) {
    if (c_.estacion != Estacion::Retail) return;
    const std::string precio = "PRECIO" + claseVenta_;
    std::vector<std::string> distintos;
    for (const clerk::Cambio& c : cambios) {
        if (!IEquals(c.tabla, "Tormiral") || !IEquals(c.columna, "Utilidad") || c.antes != "<null>" ||
            Plano(ValorDe(c.filaAntes, "TIPOLISTA")) != "V")
            continue;
        // The row's sale price after the save: changed by it, or as it was.
        std::string venta = ValorDe(c.filaAntes, precio);
        const std::string id = ValorDe(c.filaAntes, "ID");
        for (const clerk::Cambio& p : cambios)
            if (IEquals(p.tabla, "Tormiral") && IEquals(p.columna, precio) && ValorDe(p.filaAntes, "ID") == id)
                venta = p.despues;
        if (venta != "<null>") continue;
        // A mark-up typed in the row: its value is checked as shown.
        const auto tecleado = [&](const Efecto& e) {
            return e.valores.count("TORMIRAL.UTILIDAD") && IEquals(ArticuloDeFila(c.filaAntes), e.articulo) &&
                   FilaDelEfecto(e, c);
        };
        if (std::any_of(pendientes_.begin(), pendientes_.end(), tecleado) ||
            std::any_of(deLaAccion_.begin(), deLaAccion_.end(), tecleado))
            continue;
        distintos.push_back("  " + c.linea);
    }
    if (distintos.empty()) return;
    distintos.insert(distintos.begin(), "a save worked a mark-up out of a sale row without a price:");
    Falla_("valor", distintos, {"valor TORMIRAL.UTILIDAD sin precio"});
}

void Sesion::VerificaSeguro(const std::vector<clerk::Cambio>& cambios, const std::vector<ArticuloGrabado>& grabados) {
    if (c_.estacion != Estacion::Retail) return;
    const Tabla& t = foto_["Quendaril"];
    const int id = t.Indice("IDARTICULO"), porcentaje = t.Indice("PorcSeguro"), politica = t.Indice("PoliticaPrecios");
    // The list price class (the setting, or class 1); another one gives a list price of 0.
    const int clase = std::atoi(claseLista_.c_str());
    const int lista = clase >= 1 && clase <= 8 ? t.Indice("PRECIO" + std::to_string(clase)) : -1;
    if (id < 0 || porcentaje < 0) return;
    // An amount as the photograph holds it (a point for decimals); nullopt when it holds none.
    auto importe = [](const std::string& v) { return NumeroDeEstacion(Plano(v), false); };
    std::vector<std::string> distintos;
    std::set<std::string> firma;
    for (const ArticuloGrabado& g : grabados) {
        const bool cadena = std::any_of(pendientes_.begin(), pendientes_.end(),
                                        [&](const Efecto& e) { return e.cadena && IEquals(e.articulo, g.codigo); });
        if (!cadena) continue;
        const bool tecleado = std::any_of(pendientes_.begin(), pendientes_.end(), [&](const Efecto& e) {
            return e.campo == "QUENDARIL.PORCSEGURO" && IEquals(e.articulo, g.codigo);
        });
        const std::vector<std::string>* fila = nullptr;
        for (const auto& [_, f] : t.filas)
            if (IEquals(Plano(f[static_cast<size_t>(id)]), g.codigo)) fila = &f;
        if (!fila) continue;
        const std::string porcGuardado = (*fila)[static_cast<size_t>(porcentaje)];
        const std::optional<double> p = importe(porcGuardado);
        const bool conPolitica = politica >= 0 && !Plano((*fila)[static_cast<size_t>(politica)]).empty();
        const std::optional<double> precioLista = lista >= 0 ? importe((*fila)[static_cast<size_t>(lista)]) : std::nullopt;
        for (const clerk::Cambio& c : cambios) {
            if (!IEquals(c.tabla, "Quendaril") || !IEquals(ArticuloDeFila(c.filaAntes), g.codigo)) continue;
            const std::string donde = "  Quendaril[" + g.codigo + "] " + Mayus(c.columna) + ": " + c.antes + " -> " +
                                      c.despues;
            if (IEquals(c.columna, "PorcSeguro")) {
                // Not typed, the chain only resets a percentage of 0 or less to 0.
                const std::optional<double> antes = importe(c.antes), despues = importe(c.despues);
                if (tecleado || (antes && *antes <= 0 && despues && *despues == 0)) continue;
                distintos.push_back(donde + ", the chain only resets a percentage of 0 or less to 0");
                firma.insert("valor QUENDARIL.PORCSEGURO");
            } else if (IEquals(c.columna, "Precio3")) {
                // A price policy prices the classes after the insurance step.
                if (conPolitica) continue;
                const std::optional<double> s = importe(c.despues);
                std::string regla;
                if (!p) {
                    regla = "without an insurance percentage the chain leaves the insurance amount as it was";
                } else if (*p > 0) {
                    // The list price by the percentage, at three decimals.
                    const double esperado = precioLista.value_or(0) * *p / 100;
                    if (s && std::abs(*s - esperado) <= 0.0005 + 1e-9) continue;
                    char b[96];
                    std::snprintf(b, sizeof b, " %% on the list price %.4f is %.3f", precioLista.value_or(0), esperado);
                    regla = "the insurance of " + Plano(porcGuardado) + b;
                } else {
                    // A percentage of 0 or less resets both to 0.
                    if (s && *s == 0 && *p == 0) continue;
                    regla = "an insurance percentage of " + Plano(porcGuardado) + " resets the amount and it to 0";
                }
                distintos.push_back(donde + ", " + regla);
                firma.insert("valor QUENDARIL.PRECIO3");
            }
        }
    }
    if (distintos.empty()) return;
    distintos.insert(distintos.begin(), "a save after the price chain ran stored an insurance it does not give:");
    Falla_("valor", distintos, firma);
}

void Sesion::VerificaValores(const std::vector<clerk::Cambio>& cambios) {
    std::vector<std::string> distintos;
    std::set<std::string> firma;
    for (const clerk::Cambio& c : cambios) {
        // A row an effect adds (a list ticked) holds in each column it names
        // what the row showed.
        if (c.columna.empty()) {
            if (!c.agregada) continue;
            const std::string tabla = Mayus(c.tabla);
            const Tabla& t = foto_[c.tabla];
            auto mira = [&](const Efecto& e) {
                if (e.valores.empty() || !e.agrega.count(tabla) || !IEquals(ArticuloDeFila(c.fila), e.articulo) ||
                    !FilaDelEfecto(e, c))
                    return;
                for (const auto& [clave, mostrado] : e.valores) {
                    if (clave.rfind(tabla + ".", 0) != 0) continue;
                    const std::string columna = clave.substr(tabla.size() + 1);
                    const int i = t.Indice(columna);
                    if (i < 0) continue;
                    const std::string guardado = ValorDe(c.fila, columna);
                    const std::string fila = "  " + c.tabla + "[" + Plano(ValorDe(c.fila, "IDLISTA")) + ", " +
                                             e.articulo + "] " + columna + " stored " + guardado;
                    // The row shows the article's classes 1 to 3 too; it stores none.
                    if (ClaseQueLaVentaNoToma(c, columna)) {
                        if (guardado == "<null>") continue;
                        distintos.push_back(fila + kSinClaseDeCompra);
                        firma.insert("valor " + clave);
                        continue;
                    }
                    if (GuardadoComoSeMostro(t.formas[static_cast<size_t>(i)], mostrado, guardado, DecimalComa())) continue;
                    distintos.push_back(fila + " (the " + e.nombre + " showed '" + mostrado + "')");
                    firma.insert("valor " + clave);
                }
            };
            for (const Efecto& e : pendientes_) mira(e);
            for (const Efecto& e : deLaAccion_) mira(e);
            continue;
        }
        const std::string clave = Mayus(c.tabla) + "." + Mayus(c.columna);
        const Tabla& t = foto_[c.tabla];
        const int i = t.Indice(c.columna);
        if (i < 0) continue;
        auto mira = [&](const Efecto& e) {
            const auto v = e.valores.find(clave);
            if (v == e.valores.end() || !IEquals(ArticuloDeFila(c.filaAntes), e.articulo) || !FilaDelEfecto(e, c)) return;
            if (GuardadoComoSeMostro(t.formas[static_cast<size_t>(i)], v->second, c.despues, DecimalComa())) return;
            distintos.push_back("  " + c.linea + " (the " + e.nombre + " showed '" + v->second + "')");
            firma.insert("valor " + clave);
        };
        for (const Efecto& e : pendientes_) mira(e);
        for (const Efecto& e : deLaAccion_) mira(e);
    }
    if (distintos.empty()) return;
    distintos.insert(distintos.begin(), "a save stored what the cell or field edited did not show:");
    Falla_("valor", distintos, firma);
}

}  // namespace itemstest::paseo
