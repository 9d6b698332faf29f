// frmArtTalles: the variant rows generated from the ticked sexes, sizes and
// colours, and the suspension of the stored variants of the unticked ones.
#include <QListWidget>
#include <QTabWidget>

#include <functional>
#include <map>
#include <vector>

#include "items/variants/catalogs.h"
#include "items/variants/frm_art_talles_shared.h"
#include "items/variants/variant_generation.h"
#include "items/variants/variant_records.h"
#include "session/progress_notice.h"

namespace items::variantes {

namespace {

// A name's code read once per generation.
class Codigos {
public:
    explicit Codigos(Catalogo c) : catalogo_(c) {}
    // The first call for a name asks the catalogue and later calls answer from the map. An empty
    // code is kept too, so a name without one is not looked up again. The returned reference stays
    // valid while other names are added, because std::map does not move its entries.
    const std::string& De(const std::string& nombre) {
        auto [it, nuevo] = codigos_.try_emplace(nombre);
        if (nuevo) it->second = Trim(CodigoDe(catalogo_, nombre));
        return it->second;
    }

private:
    Catalogo catalogo_;
    std::map<std::string, std::string> codigos_;
};

}  // namespace

// A sex is passed on as its own trimmed key, whereas suspenderTalle and suspenderColor first turn
// the name into a catalogue code. All three select the parent's variants with the same condition,
// show the codes handed to the callback on the progress line and hide that line at the end.
void FrmArtTalles::suspenderSexo(const std::string& Tipo) {
    SuspendeVariantes(condicionVariantes(pCodArtPadre, usaProcedencia()), ParteVariante::Sexo, Trim(Tipo),
                      [this](const std::string& c) { mensaje(c, false); });
    mensaje({}, true);
}

void FrmArtTalles::suspenderTalle(const std::string& Talle) {
    SuspendeVariantes(condicionVariantes(pCodArtPadre, usaProcedencia()), ParteVariante::Talle,
                      Trim(CodigoTalle(Talle)), [this](const std::string& c) { mensaje(c, false); });
    mensaje({}, true);
}

void FrmArtTalles::suspenderColor(const std::string& Color) {
    SuspendeVariantes(condicionVariantes(pCodArtPadre, usaProcedencia()), ParteVariante::Color,
                      Trim(CodigoColor(Color)), [this](const std::string& c) { mensaje(c, false); });
    mensaje({}, true);
}

// Works in stages: it reads the ticks of the three lists, builds and checks the new codes, and
// only then suspends variants and refills the grid. With suspende false the unticked entries are
// still collected, but their variants are not suspended.
void FrmArtTalles::generar(bool suspende) {
    if (!ListaTieneTilde(lstColores)) {
        Aviso("Debe seleccionar al menos un color.");
        return;
    }
    // The ticked entries, each told whether the user ticked it (the stored
    // variants do not tick it), and the entries the user unticked, whose
    // variants are suspended.
    struct Tildada {
        std::string nombre;
        bool delUsuario;
    };
    std::vector<Tildada> sexos, talles, colores;
    std::vector<std::string> sinSexo, sinTalle, sinColor;
    // Splits one list in two. A ticked entry goes to tildadas; an unticked one goes to sinTilde
    // only when TildeGuardada holds for it, so an entry that had no stored tick is left alone. The
    // two functions give the text that each group needs.
    const auto recorre = [this](QListWidget* lista, std::vector<Tildada>& tildadas, std::vector<std::string>& sinTilde,
                                const std::function<std::string(const QListWidgetItem*)>& tildada,
                                const std::function<std::string(const QListWidgetItem*)>& destildada) {
        for (int i = 0; i < lista->count(); ++i) {
            mensaje({}, false);
            const QListWidgetItem* it = lista->item(i);
            if (it->checkState() == Qt::Checked)
                tildadas.push_back({tildada(it), !TildeGuardada(it)});
            else if (TildeGuardada(it))
                sinTilde.push_back(destildada(it));
        }
    };
    const auto clave = [](const QListWidgetItem* it) { return S(it->data(Qt::UserRole).toString()); };
    const auto nombre = [](const QListWidgetItem* it) { return Trim(S(it->text())); };
    recorre(LstSexo, sexos, sinSexo, clave, clave);
    // A ticked size keeps its whole trimmed text, which is what codTalle looks up. An unticked one
    // goes to suspenderTalle without its prefix, so "TALLE 42" is passed as "42".
    recorre(lstTalles, talles, sinTalle, nombre,
            [](const QListWidgetItem* it) { return platform::text::IReplace(S(it->text()), "TALLE ", ""); });
    recorre(lstColores, colores, sinColor, nombre, [](const QListWidgetItem* it) { return S(it->text()); });

    // Only the combinations of an entry the user ticked: the others are the
    // stored variants, listed as stored. Every code is known, and fits,
    // before anything is suspended or rebuilt.
    Codigos codTalle(Catalogo::Talle), codColor(Catalogo::Color);
    std::vector<Generada> combinaciones;
    for (const Tildada& sexo : sexos) {
        if (Trim(sexo.nombre).empty()) continue;
        for (const Tildada& talle : talles) {
            if (talle.nombre.empty()) continue;
            for (const Tildada& color : colores) {
                if (color.nombre.empty()) continue;
                // With one stored sex, stored sizes 38 and 40, one stored colour and a newly
                // ticked colour, only the two combinations with the new colour get past this line.
                // If the new tick were a size instead, just that size would be combined with the
                // stored sex and colour.
                if (!sexo.delUsuario && !talle.delUsuario && !color.delUsuario) continue;
                const std::string& ct = codTalle.De(talle.nombre);
                const std::string& cc = codColor.De(color.nombre);
                // The size is tested first, so when both codes are missing the message names the
                // size. One missing code ends the whole run, and the grid and the stored variants
                // are still as they were.
                if (ct.empty() || cc.empty()) {
                    mensaje({}, true);
                    Aviso(ct.empty() ? (pLados ? "La medida " : "El talle ") + talle.nombre +
                                           " no tiene codigo: no se genero ninguna variante."
                                     : "El color " + color.nombre + " no tiene codigo: no se genero ninguna variante.");
                    return;
                }
                Generada c{sexo.nombre, talle.nombre, color.nombre, CodigoVariante(pCodArtPadre, sexo.nombre, ct, cc)};
                // A single code that is too long stops the run even if the others fit. The limit
                // matters because LlenaGenerados writes the code into a text of fixed width 25.
                if (Caracteres(c.codigo) > kLargoCodigo) {
                    mensaje({}, true);
                    Aviso("El codigo " + c.codigo + " supera los 25 caracteres.");
                    return;
                }
                combinaciones.push_back(std::move(c));
            }
        }
    }

    if (suspende) {
        for (const std::string& s : sinSexo) suspenderSexo(s);
        for (const std::string& t : sinTalle) suspenderTalle(t);
        for (const std::string& c : sinColor) suspenderColor(c);
    }

    auto& cartel = session::gCartel();
    cartel.CartelInicio("Generando", false);
    // The notice closes and the progress line hides however the rows end.
    const auto fin = [&] {
        cartel.CartelCerrar();
        mensaje({}, true);
    };
    try {
        LlenaGenerados(combinaciones);
    } catch (...) {
        fin();
        throw;
    }
    fin();
}

void FrmArtTalles::LlenaGenerados(const std::vector<Generada>& combinaciones) {
    auto& cartel = session::gCartel();
    auto& util = platform::suite::gUtilGeneral();
    // Emptying the grid first makes the generated rows start at row 1, and leaves cargarArticulos
    // with only those rows to compare the stored variants against.
    InicializaGrid();
    ui::FlexGrid& g = *MSFlexGrid1;
    std::vector<FilaGrilla> filas;
    filas.reserve(combinaciones.size());
    for (const Generada& c : combinaciones) {
        bool cancelado = false;
        cartel.CartelMostrar(cancelado, ado::Value("Generando " + c.codigo));
        const std::string codigo = util.AnchoFijo(c.codigo, 25);
        // The search works on its own copy, so codigo keeps the fixed-width text that the
        // comparison and a new row use, whatever the search does to its argument.
        std::string buscado = codigo;
        ado::Recordset rs = ado::Recordset::Nothing();
        FilaGrilla f;
        // A hit counts as the stored variant only if its IdArticulo is the generated code. When
        // the search finds some other article, the row is built as a new one.
        if (BuscaArticuloPorCodigo(buscado, rs) &&
            IEquals(Trim(util.ValorNoNulo(rs("IdArticulo")).AsText()), Trim(codigo))) {
            // A stored variant keeps what it stores; ticked again, it is
            // active again.
            f = RecuerdaLeida(rs);
            // Both code cells get the fixed width of 25 again, the same form that a new row has
            // below.
            f[0] = f[2] = util.AnchoFijo(f[2], 25);
            f[10] = "0";
        } else {
            // What a save compares: no article stored under the code.
            RecuerdaNoGuardada(codigo);
            f[0] = codigo;
            f[1] = "NO";
            f[2] = codigo;
            f[3] = DescripcionVariante(pDescPadre, c.sexo, c.talle, c.color);
            f[4] = c.sexo;
            f[5] = c.talle;
            f[6] = c.color;
            f[9] = textoProcedencia(c.sexo, c.talle);
            f[10] = "0";
        }
        filas.push_back(std::move(f));
    }
    {
        // The rows must be in the grid before cargarArticulos runs, because it reads column 2 to
        // skip codes already listed; in the other order a stored variant that was generated again
        // would appear twice. Its own pause is nested in this one and leaves drawing off until
        // this block ends.
        const SinRedibujo pausa(g);
        const int primera = AgregaFilas(filas);
        for (std::size_t i = 0; i < filas.size(); ++i) colorearCeldaWeb(primera + static_cast<int>(i));
        cargarArticulos();
    }
    // Index 3 is the CODIGO tab, the page that holds this grid.
    PonSolapa(3);
}

}  // namespace items::variantes
