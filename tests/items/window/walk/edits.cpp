#include "items/window/walk/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/codesearch/code_search.h"
#include "items/forms/control_utility.h"
#include "items/window/price_list_view.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/walk/photo.h"
#include "items/window/window_interior.h"
#include "platform/util/text.h"
#include "session/config_store.h"

namespace itemstest::paseo {

std::optional<double> Sesion::Numero(const std::string& texto) const {
    QString t = QString::fromStdString(Trim(texto));
    if (t.isEmpty()) return std::nullopt;
    if (std::string(c_.locale).rfind("es", 0) == 0) t = t.remove('.').replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

std::string Sesion::ImporteTecleado(double v, int decimales, bool miles) const {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", decimales, v);
    std::string t = b;
    const size_t punto = t.find('.');
    std::string entera = t.substr(0, punto), fraccion = punto == std::string::npos ? "" : t.substr(punto + 1);
    const char decimal = DecimalComa() ? ',' : '.', separador = DecimalComa() ? '.' : ',';
    if (miles)
        for (int i = static_cast<int>(entera.size()) - 3; i > 0 && std::isdigit(static_cast<unsigned char>(entera[static_cast<size_t>(i - 1)])); i -= 3)
            entera.insert(static_cast<size_t>(i), 1, separador);
    return fraccion.empty() ? entera : entera + decimal + fraccion;
}

std::vector<std::string> Sesion::ListasDelGrupo(const std::string& grupo) {
    std::vector<std::string> r;
    const Tabla& t = foto_["TormiralCAB"];
    const int id = t.Indice("IDLISTA"), g = t.Indice("GRUPO"), tipo = t.Indice("TIPOLISTA");
    if (id < 0 || g < 0 || tipo < 0) return r;
    for (const auto& [_, f] : t.filas)
        if (IEquals(Plano(f[static_cast<size_t>(g)]), grupo) && IEquals(Plano(f[static_cast<size_t>(tipo)]), "V"))
            r.push_back(Plano(f[static_cast<size_t>(id)]));
    return r;
}

std::string Sesion::ListaDeVenta(const std::vector<std::string>& textos) {
    const Tabla& t = foto_["TormiralCAB"];
    const int id = t.Indice("IDLISTA"), nombre = t.Indice("NOMBRE"), tipo = t.Indice("TIPOLISTA");
    if (id < 0 || nombre < 0 || tipo < 0) return {};
    for (const std::string& x : textos)
        for (const auto& [_, f] : t.filas)
            if (!x.empty() && IEquals(Plano(f[static_cast<size_t>(tipo)]), "V") &&
                (IEquals(Plano(f[static_cast<size_t>(id)]), x) || IEquals(Plano(f[static_cast<size_t>(nombre)]), x)))
                return Plano(f[static_cast<size_t>(id)]);
    return {};
}

std::vector<Sesion::FilaDeVentas> Sesion::FilasDeVentas() {
    return EnVentana([&] {
        std::vector<FilaDeVentas> r;
        QTreeWidget* v = InteriorBase::LvwVentas(W());
        for (int i = 0; v && i < v->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* fila = v->topLevelItem(i);
            FilaDeVentas f;
            f.marcada = fila->checkState(0) == Qt::Checked;
            for (int c = 0; c < fila->columnCount(); ++c) f.textos.push_back(Trim(fila->text(c).toStdString()));
            r.push_back(std::move(f));
        }
        return r;
    });
}

void Sesion::AnotaMarcarTodo(const std::string& boton, const std::vector<FilaDeVentas>& antes,
                             const std::vector<FilaDeVentas>& despues) {
    if (codigo_.empty()) return;
    const bool retail = c_.estacion == Estacion::Retail;
    const items::DisenoListas& d = retail ? items::DisenoListasRetail() : items::DisenoListasEstandar();
    // The amounts a row shows and its list row stores: the cost where the
    // view has it, the eight class prices.
    std::vector<std::pair<int, std::string>> importes;
    if (d.costo >= 0) importes.emplace_back(d.costo, "TORMIRAL.COSTO");
    for (int n = 1; n <= 8; ++n) importes.emplace_back(d.clase1 + n - 1, "TORMIRAL.PRECIO" + std::to_string(n));
    auto texto = [](const FilaDeVentas& f, int c) {
        return c >= 0 && static_cast<size_t>(c) < f.textos.size() ? f.textos[static_cast<size_t>(c)] : std::string();
    };
    for (size_t i = 0; i < std::min(antes.size(), despues.size()); ++i) {
        const FilaDeVentas& a = antes[i];
        const FilaDeVentas& b = despues[i];
        const std::string lista = ListaDeVenta(b.textos);
        // The standard save writes a ticked row that holds the article's row
        // again with what it shows: the amounts the button put in it. (The
        // retail save leaves a list that holds the article as it is.)
        auto valoresCambiados = [&] {
            if (retail || !b.marcada) return;
            Efecto e;
            e.nombre = "sale list " + lista + " shown anew by " + boton;
            e.articulo = codigo_;
            e.tablaFilas = "TORMIRAL";
            e.filas = {{{"IDLISTA", lista.empty() ? "<none>" : lista}, {"TIPOLISTA", "V"}}};
            for (const auto& [c, clave] : importes)
                if (texto(a, c) != texto(b, c)) {
                    e.columnas.insert(clave);
                    e.valores[clave] = texto(b, c);
                }
            if (!e.columnas.empty()) Anota(e);
        };
        if (a.marcada == b.marcada) {
            valoresCambiados();
            continue;
        }
        // A tick or untick of the same list still pending: undone, nothing of it to store.
        const auto opuesta = std::find_if(pendientes_.begin(), pendientes_.end(), [&](const Efecto& e) {
            return IEquals(e.articulo, codigo_) && e.tablaFilas == "TORMIRAL" && e.filas.size() == 1 &&
                   IEquals(e.filas[0].count("IDLISTA") ? e.filas[0].at("IDLISTA") : "", lista) &&
                   (b.marcada ? e.quita.count("TORMIRAL") : e.agrega.count("TORMIRAL")) > 0;
        });
        if (!lista.empty() && opuesta != pendientes_.end()) {
            pendientes_.erase(opuesta);
            valoresCambiados();
            continue;
        }
        Efecto t = TildeDeLista(codigo_, lista, !b.marcada);
        t.nombre += " by " + boton;
        if (b.marcada)
            for (const auto& [c, clave] : importes) t.valores[clave] = texto(b, c);
        Anota(t);
    }
}

bool Sesion::MismoValor(const std::string& a, const std::string& b) const {
    if (IEquals(Trim(a), Trim(b))) return true;
    const std::optional<double> x = Numero(a), y = Numero(b);
    return x && y && *x == *y;
}

// ---- The actions that change the article ----

void Sesion::Nuevo(const Accion& a) {
    Tecla(tecla::F(3));
    const EstadoVentana e = Estado();
    if (!e.nuevo) return;
    QPointer<QWidget> codigo = EnVentana([&] { return QPointer<QWidget>(W().txtFields[0]); });
    if (!MuestraPagina(codigo) || !Clic(codigo)) return;
    Tecla(tecla::Return);
    const std::string articulo = Estado().codigo;
    QPointer<QWidget> descripcion = EnVentana([&] { return QPointer<QWidget>(W().Campo("descripcion")); });
    if (!EscribeEnCampo(descripcion, "ARTICULO PASEO " + std::to_string(a.n % 1000))) return;
    Tecla(tecla::Return);
    QPointer<QWidget> unidad = EnVentana([&] { return QPointer<QWidget>(W().Campo("IdUnidad")); });
    if (!EscribeEnCampo(unidad, "UN")) return;
    Tecla(tecla::Return);
    // The new article is written whole by its save.
    Efecto alta;
    alta.nombre = "new article";
    alta.articulo = articulo;
    alta.todoNuevo = true;
    alta.principal = {"QUENDARIL+"};
    Anota(alta);
}

std::optional<Efecto> Sesion::EditaCampo(const std::string& columna, const std::string& valor) {
    QPointer<QWidget> campo = EnVentana([&] { return QPointer<QWidget>(W().Campo(columna)); });
    const bool abierto = EnVentana([&] {
        auto* e = qobject_cast<QLineEdit*>(campo.data());
        return e && !e->isReadOnly();
    });
    const std::string antes = EnVentana([&] { return campo ? Trim(items::TextoControl(campo)) : std::string(); });
    std::string muestra;
    if (!abierto || !EscribeEnCampo(campo, valor, &muestra)) return std::nullopt;
    Tecla(tecla::Return);
    Efecto e = EdicionDeColumna(columna + " = " + valor, columna, antes, muestra);
    e.principal = {e.campo};
    return e;
}

Efecto Sesion::EdicionDeColumna(std::string nombre, const std::string& columna, std::string guardado,
                                       std::string valor) const {
    Efecto e;
    e.nombre = std::move(nombre);
    e.articulo = codigo_;
    e.campo = "QUENDARIL." + Mayus(columna);
    e.columnas = {e.campo};
    Deriva(e, columna);
    e.guardado = std::move(guardado);
    e.valor = std::move(valor);
    return e;
}

namespace {

// The grid's in-place editor: a line edit laid over the grid, beside it.
bool EditorDeLaGrilla(const QWidget* grilla, const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) && w->parentWidget() == grilla->parentWidget() &&
           grilla->geometry().intersects(w->geometry());
}

// The last column past the first whose caption reads `titulo` in any case, or -1.
int ColumnaDeTitulo(platform::ui::FlexGrid& g, const char* titulo) {
    int col = -1;
    for (int c = 1; c < g.Cols(); ++c)
        if (IEquals(Trim(g.TextMatrix(0, c)), titulo)) col = c;
    return col;
}

}  // namespace

std::optional<Efecto> Sesion::EditaCelda(platform::ui::FlexGrid* g, int fila, int col, const std::string& valor) {
    QPointer<QWidget> grilla(g);
    if (!MuestraPagina(grilla)) return std::nullopt;
    const std::optional<QPoint> centro = EnVentana([&]() -> std::optional<QPoint> {
        if (!grilla) return std::nullopt;
        const QModelIndex i = g->model()->index(fila, col);
        g->scrollTo(i);
        const QRect r = g->visualRect(i);
        if (r.isEmpty() || !g->viewport()->rect().contains(r.center())) return std::nullopt;
        // A cell under something else (the browse list laid over the bottom
        // panel) is not one the clerk sees: the click would go to what covers it.
        QWidget* arriba = QApplication::widgetAt(g->viewport()->mapToGlobal(r.center()));
        if (!arriba || (arriba != g && !g->isAncestorOf(arriba) && !EditorDeLaGrilla(g, arriba))) return std::nullopt;
        return r.center();
    });
    if (!centro) return std::nullopt;
    const std::string antes = EnVentana([&] { return grilla ? Trim(g->TextMatrix(fila, col)) : std::string(); });
    QPointer<QWidget> vista = EnVentana([&] { return QPointer<QWidget>(g->viewport()); });
    Clic(vista, *centro);
    Clic(vista, *centro, 2);
    Tecla('a', testsupport::ConControl);
    Escribe(valor);
    const bool visto = EnVentana([&] {
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return e && grilla && EditorDeLaGrilla(g, e) && e->text().contains(QString::fromStdString(valor));
    });
    if (!visto) {
        const std::string foco = EnVentana([] {
            QWidget* f = QApplication::focusWidget();
            return f ? f->objectName().toStdString() : std::string("<nothing>");
        });
        Falla_("tecla", {"typed '" + valor + "' in a cell of " + g->objectName().toStdString() + ", the focus on " + foco},
               {"tecla celda " + g->objectName().toStdString()});
    }
    Tecla(tecla::Return);
    // The value the cell had already (the same text, or the same number)
    // needs no change; what it shows now is what the save must store.
    Efecto e;
    // One cell's edits replace each other, not another cell's.
    e.campo = "celda " + g->objectName().toStdString() + " " + std::to_string(fila) + " " + std::to_string(col);
    e.valor = EnVentana([&] { return grilla ? g->TextMatrix(fila, col) : std::string(); });
    const std::optional<double> a = Numero(antes), b = Numero(valor);
    e.visto = IEquals(antes, valor) || (a && b && *a == *b);
    return e;
}

void Sesion::Deriva(Efecto& e, const std::string& columna) const {
    const std::string c = Mayus(columna);
    const bool retail = c_.estacion == Estacion::Retail;
    auto q = [&](std::initializer_list<const char*> cs) {
        for (const char* x : cs) e.columnas.insert(std::string("QUENDARIL.") + x);
    };
    auto precios = [&] {
        for (int k = 1; k <= 8; ++k) e.columnas.insert("QUENDARIL.PRECIO" + std::to_string(k));
    };
    if (!retail) {
        // A new cost: its date, every class's price from its margin, the
        // article's rows in its suppliers' purchase lists.
        if (c == "COSTO") {
            q({"FHULTIMOCOSTO"});
            precios();
            e.columnas.insert("TORMIRAL.COSTO");
        }
        // The sale class's price gives the general margin back.
        if (c == "PRECIO1") q({"UTILIDAD"});
    } else {
        // The list price, freight and insurance give the cost (and its
        // date), the sale class's price by the article's policy or from its
        // margin, and the margin the sale price has over the new cost; a
        // discount gives the cost, the margin the kept price has, and a sale
        // class without a price its price from the margin (VentaDeLaCadena).
        if (c == "PRECIO1" || c == "PRECIO2" || c == "PORCSEGURO") q({"COSTO", "FHULTIMOCOSTO", "UTILIDAD"});
        // The chain's own fields (list price, freight, insurance), written
        // as they show, an empty one in the form its field shows.
        if (c == "PRECIO1" || c == "PRECIO2" || c == "PORCSEGURO" || platform::text::IStartsWith(c, "DTO"))
            q({"PRECIO1", "PRECIO2"});
        if (platform::text::IStartsWith(c, "DTO")) q({"COSTO", "FHULTIMOCOSTO", "UTILIDAD"});
        // Another supplier (or none) takes the chain away from what was
        // loaded: its discounts, and the price chain worked out again from
        // the list price; a freight tariff gives the freight, and the chain.
        if (c == "CUENTAPROVEEDOR" || c == "IDTARIFAFLETE")
            q({"DTO1", "DTO2", "DTO3", "PRECIO2", "COSTO", "FHULTIMOCOSTO", "UTILIDAD"});
        if (c == "PRECIO1" || c == "PRECIO2" || c == "PORCSEGURO" || platform::text::IStartsWith(c, "DTO") ||
            c == "CUENTAPROVEEDOR" || c == "IDTARIFAFLETE") {
            // Every run of the chain works the insurance out: its amount and
            // its percentage, as the save checks them (VerificaSeguro), and the
            // sale class's price, checked at the edit (VentaDeLaCadena).
            q({"PRECIO3", "PORCSEGURO"});
            e.columnas.insert("QUENDARIL.PRECIO" + claseVenta_);
            e.cadena = true;
            // The article's sale rows carry the new cost and the mark-up
            // their price gives over it.
            e.columnas.insert({"TORMIRAL.COSTO", "TORMIRAL.UTILIDAD"});
        }
    }
    // A family gives the article its price policy (written at once) and the
    // policy its prices.
    if (c == "IDFAMILIA") {
        q({"POLITICAPRECIOS", "UTILIDAD"});
        precios();
    }
    // A new base unit: its equivalences join the article, the old ones go.
    if (c == "IDUNIDAD") {
        e.agrega.insert("S_TA_EQUIV");
        e.quita.insert("S_TA_EQUIV");
    }
}

// A later edit of a field replaces an earlier one not yet saved: the save
// stores the last value only, and a field brought back to the text it had
// before its first edit stores nothing.
void Sesion::Anota(Efecto e) {
    e.paso = paso_;
    if (!e.campo.empty()) {
        for (auto it = pendientes_.begin(); it != pendientes_.end();) {
            if (it->campo == e.campo && IEquals(it->articulo, e.articulo)) {
                e.guardado = it->guardado;
                it = pendientes_.erase(it);
            } else {
                ++it;
            }
        }
        if (e.valor && MismoValor(e.guardado, *e.valor)) e.principal.clear();
    }
    pendientes_.push_back(std::move(e));
}

void Sesion::EscEnBusqueda() {
    const std::string col = EnVentana([&] {
        QWidget* b = InteriorBase::BusquedaCodigo1(W());
        const int i = InteriorBase::IndiceCampo(W());
        if (!b || !b->isVisible() || i < 0 || i >= static_cast<int>(W().txtFields.size())) return std::string();
        return W().ColumnaDe(W().txtFields[static_cast<size_t>(i)]);
    });
    if (col.empty() || codigo_.empty()) return;
    // That field only, and what an empty value of it gives (Deriva).
    Efecto e = EdicionDeColumna(col + " emptied by Esc in its code search", col,
                                EnVentana([&] { return Trim(W().TextoCampo(col)); }), "");
    // The retail save's last pass works the price chain out again from a
    // supplier or tariff changed.
    e.recalculada = c_.estacion == Estacion::Retail && (IEquals(col, "CuentaProveedor") || IEquals(col, "IdTarifaFlete"));
    Anota(e);
}

std::string CodigoDeBarras(int n) {
    std::string s = "7799" + std::to_string(10000000 + (n % 90000000));
    s = s.substr(0, 12);
    int suma = 0;
    for (size_t i = 0; i < 12; ++i) suma += (s[i] - '0') * (i % 2 ? 3 : 1);
    return s + std::to_string((10 - suma % 10) % 10);
}

void Sesion::Edicion(const Accion& a) {
    if (codigo_.empty()) {
        ++r_.omitidas;
        return;
    }
    const bool retail = c_.estacion == Estacion::Retail;
    auto texto = [&](const std::string& col) { return EnVentana([&] { return Trim(W().TextoCampo(col)); }); };
    auto numero = [&](const std::string& col) {
        return static_cast<long long>(Numero(texto(col)).value_or(0));
    };
    const int n = a.n;
    std::optional<Efecto> e;
    const std::string& que = a.que;
    CadenaMostrada cadenaAntes = LeeCadena();
    std::optional<CadenaMostrada> cadenaDePagina;
    cadenaDePagina_ = &cadenaDePagina;
    struct Suelta {
        std::optional<CadenaMostrada>*& p;
        ~Suelta() { p = nullptr; }
    } suelta{cadenaDePagina_};
    if (que == "descripcion") {
        // Some texts fill the column (100 characters), some keep blanks
        // inside and at their end.
        std::string d = "PASEO " + std::to_string(n % 10000);
        if (n % 3 == 1) d = "PASEO  " + std::to_string(n % 10000) + " ";
        if (n % 3 == 2) d = (d + " " + std::string(100, 'X')).substr(0, 100);
        e = EditaCampo("descripcion", d);
    } else if (que == "precio") {
        const std::string col = retail ? "PRECIO1" : "PRECIO" + std::to_string(1 + n % 7);
        e = EditaCampo(col, ImporteTecleado(numero(col) + 1 + n % 97 + (n % 100) / 100.0, 2, n % 2 == 0));
    } else if (que == "costo") {
        if (retail) {
            // A discount with decimals.
            const std::string col = "DTO" + std::to_string(1 + n % 4);
            e = EditaCampo(col, ImporteTecleado(1 + n % 9 + (n % 2 ? 0.5 : 0), n % 2 ? 1 : 0));
        } else {
            // A cost with cents; no price comes from a class whose margin is
            // empty (the sale class's margin is the general one).
            e = EditaCampo("Costo", ImporteTecleado(numero("Costo") + 1 + n % 97 + (n % 100) / 100.0, 2, n % 2 == 0));
            for (int k = 1; e && k <= 8; ++k) {
                const bool margen = !texto("Utl_P" + std::to_string(k)).empty() ||
                                    (std::to_string(k) == claseVenta_ && !texto("UTILIDAD").empty());
                if (!margen) e->columnas.erase("QUENDARIL.PRECIO" + std::to_string(k));
            }
        }
    } else if (que == "unidad") {
        std::vector<std::string> otras;
        for (const std::string& u : unidades_)
            if (!IEquals(u, texto("IdUnidad"))) otras.push_back(u);
        if (!otras.empty()) e = EditaCampo("IdUnidad", otras[static_cast<size_t>(n) % otras.size()]);
    } else if (que == "familia") {
        std::vector<std::string> otras;
        for (const std::string& f : familias_)
            if (!IEquals(f, texto("IdFamilia"))) otras.push_back(f);
        if (!otras.empty()) e = EditaCampo("IdFamilia", otras[static_cast<size_t>(n) % otras.size()]);
    } else if (que == "barras") {
        // Any code field the window shows.
        const std::vector<std::string> campos = EnVentana([&] {
            std::vector<std::string> r;
            for (const char* c : {"CodigoBarra", "CodigoBarraDun", "CodigoBarra1", "CodigoBarra2", "CodigoBarra3",
                                  "CodigoBarra4"})
                if (QWidget* w = W().Campo(c); w && !w->isHidden()) r.push_back(c);
            return r;
        });
        if (campos.empty()) {
            ++r_.omitidas;
            return;
        }
        const std::string col = campos[static_cast<size_t>(n) % campos.size()];
        std::string valor = CodigoDeBarras(n + static_cast<int>(indice_));
        if (col == "CodigoBarraDun") {
            // A DUN-14: 1 + the EAN's first twelve digits + its check digit.
            std::string s = "1" + valor.substr(0, 12);
            int suma = 0;
            for (size_t i = 0; i < 13; ++i) suma += (s[i] - '0') * (i % 2 ? 1 : 3);
            valor = s + std::to_string((10 - suma % 10) % 10);
        }
        e = EditaCampo(col, valor);
    } else if (que == "stock") {
        e = EditaCampo(n % 2 ? "PuntoMaximo" : "PuntoPedido", ImporteTecleado(1 + n % 40 + (n % 4) * 0.25, 2));
    } else if (que == "insumo") {
        platform::ui::FlexGrid* g = EnVentana([&] { return InteriorBase::MSFlexGrid2(W()); });
        const auto [fila, col] = EnVentana([&]() -> std::pair<int, int> {
            if (!g || !W().SSTab1->isTabEnabled(4)) return {-1, -1};
            int cantidad = -1;
            for (int c = 0; c < g->Cols(); ++c)
                if (platform::text::IStartsWith(Trim(g->TextMatrix(0, c)), "Cant")) cantidad = c;
            std::vector<int> filas;
            for (int r = g->FixedRows(); r < g->Rows(); ++r)
                if (!Trim(g->TextMatrix(r, 0)).empty() && Trim(g->TextMatrix(r, 0)) != "*") filas.push_back(r);
            if (cantidad < 0 || filas.empty()) return {-1, -1};
            return {filas[static_cast<size_t>(a.m) % filas.size()], cantidad};
        });
        if (fila >= 0) {
            const int f = fila;
            const std::string componente = EnVentana([&] { return g ? Trim(g->TextMatrix(f, 0)) : std::string(); });
            // A quantity with decimals, as a clerk types it in the station's form.
            e = EditaCelda(g, fila, col, ImporteTecleado(1 + n % 9 + (n % 2 ? 0.5 : 0), n % 2 ? 1 : 0));
            if (e) {
                // That component's quantity, kept in its row (its line
                // number stays), and the components' cost; with the automatic
                // cost ticked that cost is the article's cost, and the prices
                // follow it. On the retail station it becomes the list price
                // (the supplier list's class), exactly as the label shows it,
                // and the price chain runs from there.
                e->nombre = "component quantity of " + componente;
                e->articulo = codigo_;
                e->columnas = {"V_MA_INSUMOS.CANTIDAD", "QUENDARIL.COSTOINSUMOS"};
                e->principal = {"V_MA_INSUMOS.CANTIDAD"};
                e->tablaFilas = "V_MA_INSUMOS";
                e->filas = {{{"IdArticuloInsumo", componente}}};
                e->valores["V_MA_INSUMOS.CANTIDAD"] = *e->valor;
                const std::optional<std::string> costo = EnVentana([&]() -> std::optional<std::string> {
                    if (!InteriorBase::chkCosto(W()) || !InteriorBase::chkCosto(W())->isChecked()) return std::nullopt;
                    return InteriorBase::lblCosto(W())->text().toStdString();
                });
                if (costo && c_.estacion == Estacion::Retail) {
                    const std::string lista = "PRECIO" + claseLista_;
                    e->columnas.insert("QUENDARIL." + lista);
                    Deriva(*e, lista);
                    // Only the last components' cost stands in the list price.
                    for (Efecto& p : pendientes_)
                        if (IEquals(p.articulo, codigo_)) p.valores.erase("QUENDARIL." + lista);
                    e->valores["QUENDARIL." + lista] = *costo;
                } else if (costo) {
                    e->columnas.insert("QUENDARIL.COSTO");
                    Deriva(*e, "COSTO");
                }
            }
        }
    } else if (que == "ventaPrecio" || que == "ventaMarkup") {
        platform::ui::FlexGrid* g = EnVentana([&] { return InteriorRetail::MSFlexGrid6(static_cast<items::ventana::FrmMA_ArticulosSuper&>(W())); });
        const bool markup = que == "ventaMarkup";
        struct Celda {
            int fila = -1, col = -1;
            std::string lista, tipo, id;  // the row's list or group, "L" or "G", its price row's ID
        };
        const Celda celda = EnVentana([&]() -> Celda {
            if (!g || !g->isVisible()) return {};
            Celda r;
            r.col = ColumnaDeTitulo(*g, markup ? "MK REAL" : "VENTA");
            const int id = ColumnaDeTitulo(*g, "ID");
            std::vector<int> filas;
            for (int f = g->FixedRows(); f < g->Rows(); ++f)
                if (!Trim(g->TextMatrix(f, 0)).empty()) filas.push_back(f);
            if (r.col < 0 || id < 1 || filas.empty()) return {};
            r.fila = filas[static_cast<size_t>(a.m) % filas.size()];
            r.lista = Trim(g->TextMatrix(r.fila, 0));
            r.tipo = Trim(g->TextMatrix(r.fila, id - 1));
            r.id = Trim(g->TextMatrix(r.fila, id));
            return r;
        });
        if (celda.fila >= 0) {
            // A price with cents and the thousands sign, a mark-up with decimals.
            const std::string valor =
                markup ? ImporteTecleado(10 + n % 60 + (n % 4) * 0.25, 2, false) : ImporteTecleado(1000 + n % 4000 + (n % 100) / 100.0, 2, true);
            e = EditaCelda(g, celda.fila, celda.col, valor);
            if (e) {
                // That list's row only (a group's row: the rows of its lists):
                // its sale price and the mark-up it gives, or the price its
                // mark-up gives.
                e->nombre = std::string(markup ? "mark-up" : "sale price") + " of " + celda.lista;
                e->articulo = codigo_;
                const std::string precio = "TORMIRAL.PRECIO" + claseVenta_;
                e->columnas = {precio, "TORMIRAL.UTILIDAD"};
                e->principal = e->columnas;
                e->tablaFilas = "TORMIRAL";
                if (celda.tipo == "G") {
                    for (const std::string& l : ListasDelGrupo(celda.lista)) e->filas.push_back({{"IDLISTA", l}, {"TIPOLISTA", "V"}});
                } else {
                    e->filas = {{{"ID", celda.id}}};
                }
                if (e->filas.empty()) e->filas = {{{"ID", "<none>"}}};
                e->valores[markup ? "TORMIRAL.UTILIDAD" : precio] = *e->valor;
                if (markup) e->filaVenta = celda.id;
            }
        }
    } else if (que == "lista") {
        QTreeWidget* v = EnVentana([&] { return InteriorBase::LvwVentas(W()); });
        // The Listas tab, by a click on it.
        if (!MuestraPagina(QPointer<QWidget>(v))) {
            ++r_.omitidas;
            return;
        }
        std::vector<std::string> textos;  // the texts of the row ticked
        const std::optional<std::pair<QPoint, bool>> caja = EnVentana([&]() -> std::optional<std::pair<QPoint, bool>> {
            if (!v->isVisible() || v->topLevelItemCount() == 0) return std::nullopt;
            QTreeWidgetItem* fila = v->topLevelItem(a.m % v->topLevelItemCount());
            // Some clerks take a list away: a ticked row, when there is one.
            if (a.n % 6 == 4) {
                std::vector<QTreeWidgetItem*> marcadas;
                for (int i = 0; i < v->topLevelItemCount(); ++i)
                    if (v->topLevelItem(i)->checkState(0) == Qt::Checked) marcadas.push_back(v->topLevelItem(i));
                if (!marcadas.empty()) fila = marcadas[static_cast<size_t>(a.m) % marcadas.size()];
            }
            for (int c = 0; c < fila->columnCount(); ++c) textos.push_back(Trim(fila->text(c).toStdString()));
            v->scrollToItem(fila);
            const QRect r = v->visualItemRect(fila);
            QStyleOptionViewItem o;
            o.initFrom(v);
            o.rect = QRect(v->header()->sectionViewportPosition(0), r.top(), v->header()->sectionSize(0), r.height());
            o.features = QStyleOptionViewItem::HasCheckIndicator;
            const QPoint c = v->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, v).center();
            return std::pair<QPoint, bool>{c, fila->checkState(0) == Qt::Checked};
        });
        if (!caja) {
            ++r_.omitidas;
            return;
        }
        // Exactly that list's row, added or removed once.
        Efecto t = TildeDeLista(codigo_, ListaDeVenta(textos), caja->second);
        // Saved at once: the row may come or go during the click. The tick
        // runs the article's save: a new article is written whole by it.
        deLaAccion_.push_back(t);
        if (nuevo_ && !codigo_.empty()) {
            Efecto alta;
            alta.nombre = "new article " + codigo_ + " saved by a tick";
            alta.articulo = codigo_;
            alta.todoNuevo = true;
            deLaAccion_.push_back(alta);
        }
        Anota(t);
        AnotaPantalla();
        grabadosPorAccion_.push_back(codigo_);
        Clic(QPointer<QWidget>(EnVentana([&] { return static_cast<QWidget*>(v->viewport()); })), caja->first);
        // A save the tick ran and its checks refused: an untick shows ticked
        // again (nothing to store); a tick stays, for the next save to store.
        if (!AvisosDeAceptar().empty() && caja->second) pendientes_.pop_back();
        return;
    } else if (que == "seguro" || que == "flete") {
        const std::string col = que == "seguro" ? "PorcSeguro" : "precio2";
        // With a freight tariff the freight is the tariff's, worked out again
        // whenever the prices sub-tab is filled: a typed one need not stay.
        const bool tarifa = que == "flete" && !texto("IdTarifaFlete").empty();
        e = EditaCampo(col, ImporteTecleado(1 + n % 9 + (n % 2 ? 0.25 : 0), n % 2 ? 2 : 0));
        if (e && tarifa) {
            e->principal.clear();
            e->recalculada = true;
        }
    }
    if (!e) {
        ++r_.omitidas;
        return;
    }
    // A refused value is kept on screen and written by no save. Its check
    // runs at the Enter after the typing: a box shown before (the unit an Esc
    // in its code search emptied) refuses another field, not this value.
    if (!AvisosDeAceptar(avisosAlTeclear_).empty()) return;
    // The chain's run is checked from where a page shown on the way left it;
    // the typed mark-ups follow the cost from before the edit to after it.
    if (e->cadena) {
        const CadenaMostrada despues = LeeCadena();
        VentaDeLaCadena(cadenaDePagina ? *cadenaDePagina : cadenaAntes, despues);
        MarkupsTrasLaCadena(cadenaAntes, despues);
    }
    Anota(*e);
}

Sesion::CadenaMostrada Sesion::LeeCadena() {
    CadenaMostrada m;
    if (c_.estacion != Estacion::Retail || codigo_.empty()) return m;
    EnVentana([&] {
        m.costo = Trim(W().TextoCampo("COSTO"));
        m.venta = Trim(W().TextoCampo("PRECIO" + claseVenta_));
        m.margen = Trim(W().TextoCampo("UTILIDAD"));
        m.politica = !Trim(W().TextoCampo("PoliticaPrecios")).empty();
    });
    return m;
}

// A new cost takes the mark-up of every sale-grid row priced above 0 from
// its price again: a mark-up typed there before is stored as its row shows it
// now, which must be the one its price gives over the cost shown (with VAT,
// the net price at the article decimals). A row without a price keeps the
// one typed, as does a cost unmoved.
void Sesion::MarkupsTrasLaCadena(const CadenaMostrada& antes, const CadenaMostrada& despues) {
    if (despues.costo == antes.costo) return;
    const bool coma = DecimalComa();
    struct Fila {
        std::string nombre, markup, precio, conIva;
    };
    struct Pantalla {
        std::vector<std::pair<std::string, Fila>> filas;  // by the ID cell
        std::string tasa, piva;  // the article's VAT rate, the station's
        bool exento = false;
    };
    const Pantalla pantalla = EnVentana([&] {
        Pantalla r;
        auto& w = static_cast<items::ventana::FrmMA_ArticulosSuper&>(W());
        r.tasa = Trim(W().TextoCampo("TasaIVA"));
        r.piva = session::Cfg("piva");
        const QCheckBox* exento = W().Check("Exento");
        r.exento = exento && exento->checkState() != Qt::Unchecked;
        platform::ui::FlexGrid* g = InteriorRetail::MSFlexGrid6(w);
        if (!g) return r;
        const int id = ColumnaDeTitulo(*g, "ID"), mk = ColumnaDeTitulo(*g, "MK REAL"),
                  venta = ColumnaDeTitulo(*g, "VENTA"), iva = ColumnaDeTitulo(*g, "ConIVA");
        if (id < 0 || mk < 0 || venta < 0 || iva < 0) return r;
        for (int f = g->FixedRows(); f < g->Rows(); ++f)
            if (!Trim(g->TextMatrix(f, 0)).empty())
                r.filas.push_back({Trim(g->TextMatrix(f, id)),
                                   {Trim(g->TextMatrix(f, 0)), g->TextMatrix(f, mk), Trim(g->TextMatrix(f, venta)),
                                    Trim(g->TextMatrix(f, iva))}});
        return r;
    });
    const std::optional<double> costo = NumeroDeEstacion(despues.costo, coma);
    for (Efecto& p : pendientes_) {
        if (p.filaVenta.empty() || !IEquals(p.articulo, codigo_) || !p.valores.count("TORMIRAL.UTILIDAD")) continue;
        const Fila* fila = nullptr;
        for (const auto& [id, f] : pantalla.filas)
            if (id == p.filaVenta) fila = &f;
        if (!fila) continue;
        const std::optional<double> precio = NumeroDeEstacion(fila->precio, coma);
        if (fila->precio.empty() || !precio || *precio <= 0) continue;
        const std::string antesMk = p.valores["TORMIRAL.UTILIDAD"];
        p.valores["TORMIRAL.UTILIDAD"] = fila->markup;
        if (MismoValor(antesMk, fila->markup)) continue;
        // The mark-up moved: the one the row's price gives over the new cost.
        const std::optional<double> m = NumeroDeEstacion(fila->markup, coma);
        std::optional<double> esperado;
        double holgura = 0;
        if (costo && *costo <= 0) {
            esperado = 100;
        } else if (costo) {
            const bool conIva = !IEquals(fila->conIva, "NO") && !fila->conIva.empty() && !pantalla.exento;
            double neto = *precio;
            if (conIva) {
                double tasa = NumeroDeEstacion(pantalla.tasa, coma).value_or(0);
                if (tasa == 0) tasa = std::atof(pantalla.piva.c_str());
                const double paso = std::pow(10.0, decimales_);
                neto = std::round(*precio / (1 + tasa / 100) * paso) / paso;
                // A net price half a step either way.
                holgura = 100 * 0.5 / paso / *costo;
            }
            esperado = (neto / *costo - 1) * 100;
        }
        const std::string& t = fila->markup;
        const size_t signo = Trim(t).find(coma ? ',' : '.');
        const int decimalesMk = signo == std::string::npos ? 0 : static_cast<int>(Trim(t).size() - signo - 1);
        holgura += 0.5 * std::pow(10.0, -decimalesMk) + 1e-6 * std::abs(esperado.value_or(0));
        if (m && esperado && std::abs(*m - *esperado) <= holgura) continue;
        char b[64];
        std::snprintf(b, sizeof b, "%.4f", esperado.value_or(0));
        Falla_("valor",
               {"the new cost '" + despues.costo + "' of " + codigo_ + " moved the mark-up of " + fila->nombre + " to '" +
                Trim(fila->markup) + "', not the " + b + " its price '" + fila->precio + "' gives over that cost"},
               {"valor TORMIRAL.UTILIDAD"});
    }
}

// Without a policy a run of the chain keeps the sale price or moves it to
// follow the margin the article had: the new cost by that margin, at the
// article decimals. That margin is the one shown, or, where none was, the one
// the shown price gave over the shown cost (a margin check on the way fills it
// so). A class without a price gets one only from a margin shown.
void Sesion::VentaDeLaCadena(const CadenaMostrada& antes, const CadenaMostrada& despues) {
    if (despues.politica || antes.politica || despues.venta == antes.venta) return;
    if (claseVenta_ == claseLista_ || claseVenta_ == "2" || claseVenta_ == "3") return;
    const bool coma = DecimalComa();
    const std::optional<double> k = NumeroDeEstacion(despues.costo, coma), p = NumeroDeEstacion(despues.venta, coma);
    std::vector<double> margenes;
    if (const std::optional<double> m = NumeroDeEstacion(antes.margen, coma); m && !antes.margen.empty())
        margenes.push_back(*m);
    const std::optional<double> k0 = NumeroDeEstacion(antes.costo, coma), p0 = NumeroDeEstacion(antes.venta, coma);
    if (k0 && p0 && *k0 > 0 && *p0 > 0) margenes.push_back(std::round((*p0 / *k0 - 1) * 100 * 10000) / 10000);
    for (const double m : margenes)
        if (k && p &&
            std::abs(*p - *k * (1 + m / 100)) <= 0.5 * std::pow(10.0, -decimales_) + std::abs(*k) * 5e-7 + 1e-9)
            return;
    Falla_("valor",
           {"the price chain moved the sale price of " + codigo_ + " from '" + antes.venta + "' to '" + despues.venta +
            "', not the cost '" + despues.costo + "' by the margin it had (shown '" + antes.margen +
            "', or the one '" + antes.venta + "' gave over the cost '" + antes.costo + "')"},
           {"valor QUENDARIL.PRECIO" + claseVenta_});
}

}  // namespace itemstest::paseo
