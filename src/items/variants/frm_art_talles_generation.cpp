// frmArtTalles: the variant rows generated from the ticked sexes, sizes and
// colours, and the suspension of the stored variants of the unticked ones.
#include <QListWidget>
#include <QTabWidget>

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

void FrmArtTalles::generar(bool suspende) {
    if (!ListaTieneTilde(lstColores)) {
        Aviso("Debe seleccionar al menos un color.");
        return;
    }
    // The ticked entries, and the unticked ones whose variants are suspended.
    std::vector<std::string> sexos, talles, colores, sinSexo, sinTalle, sinColor;
    for (int i = 0; i < LstSexo->count(); ++i) {
        mensaje({}, false);
        const QListWidgetItem* it = LstSexo->item(i);
        (it->checkState() == Qt::Checked ? sexos : sinSexo).push_back(S(it->data(Qt::UserRole).toString()));
    }
    for (int i = 0; i < lstTalles->count(); ++i) {
        mensaje({}, false);
        const QListWidgetItem* it = lstTalles->item(i);
        if (it->checkState() == Qt::Checked)
            talles.push_back(Trim(S(it->text())));
        else
            sinTalle.push_back(platform::text::IReplace(S(it->text()), "TALLE ", ""));
    }
    for (int i = 0; i < lstColores->count(); ++i) {
        mensaje({}, false);
        const QListWidgetItem* it = lstColores->item(i);
        if (it->checkState() == Qt::Checked)
            colores.push_back(Trim(S(it->text())));
        else
            sinColor.push_back(S(it->text()));
    }

    // Every code is known, and fits, before anything is suspended or rebuilt.
    Codigos codTalle(Catalogo::Talle), codColor(Catalogo::Color);
    std::vector<Generada> combinaciones;
    for (const std::string& sexo : sexos) {
        if (Trim(sexo).empty()) continue;
        for (const std::string& talle : talles) {
            if (talle.empty()) continue;
            for (const std::string& color : colores) {
                if (color.empty()) continue;
                Generada c{sexo, talle, color,
                           CodigoVariante(pCodArtPadre, sexo, codTalle.De(talle), codColor.De(color))};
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
    InicializaGrid();
    ui::FlexGrid& g = *MSFlexGrid1;
    std::vector<FilaGrilla> filas;
    filas.reserve(combinaciones.size());
    for (const Generada& c : combinaciones) {
        bool cancelado = false;
        cartel.CartelMostrar(cancelado, ado::Value("Generando " + c.codigo));
        const std::string codigo = util.AnchoFijo(c.codigo, 25);
        FilaGrilla f;
        f[0] = codigo;
        f[1] = "NO";
        f[2] = codigo;
        f[3] = DescripcionVariante(pDescPadre, c.sexo, c.talle, c.color);
        f[4] = c.sexo;
        f[5] = c.talle;
        f[6] = c.color;
        f[9] = textoProcedencia(c.sexo, c.talle);
        f[10] = "0";
        std::string buscado = codigo;
        ado::Recordset rs = ado::Recordset::Nothing();
        const bool hallado = BuscaArticuloPorCodigo(buscado, rs);
        if (hallado) {
            f[7] = Trim(util.ValorNoNulo(rs("codigobarra")).AsText());
            f[1] = mostrarWebRegistro(rs);
        }
        // What a save compares: the article stored under the code, or none.
        if (hallado && IEquals(Trim(util.ValorNoNulo(rs("IdArticulo")).AsText()), Trim(codigo)))
            RecuerdaLeida(rs);
        else
            RecuerdaNoGuardada(codigo);
        filas.push_back(std::move(f));
    }
    {
        const SinRedibujo pausa(g);
        const int primera = AgregaFilas(filas);
        for (std::size_t i = 0; i < filas.size(); ++i) colorearCeldaWeb(primera + static_cast<int>(i));
        cargarArticulos();
    }
    PonSolapa(3);
}

}  // namespace items::variantes
