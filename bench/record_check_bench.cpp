// DatosValidos of the retail item window on the article-lookup fixture of
// 1,000,000 articles: article 654321, whose six bar codes are each looked up
// in the six bar-code columns of every other article while saving. The
// statements the data layer sent for one check (traced in their SQLite form)
// are replayed on bare sqlite3, every row read; the ratio compares one check
// with one replay, batches of calls of each taken in pairs.
#include "record_check_bench.h"

#include "article_lookup_bench.h"
#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/forms/control_utility.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/ui/scripted_operator.h"
#include "session/config_store.h"
#include "items/window/window_interior.h"

using itemstest::InteriorRetail;
using itemstest::InteriorBase;

bool RunRecordCheckBench() {
    namespace fs = std::filesystem;
    const auto app = bench::AplicacionQt();
    const fs::path dir = bench::CarpetaDeLaCorrida("datos_validos");
    setenv("QUENDARIL_INI", dir.string().c_str(), 1);
    bool reused = false;
    const std::string file = ArticleBenchDatabase(reused);
    {
        // The articles' VAT rate enabled, as a station that sells them has it:
        // loading an article checks its rate.
        sqlite3* db = bench::AbreDesnuda(file, /*soloLectura=*/false);
        const std::string sql = bench::FilasDeConfiguracion({{"PIVA", "21"}});
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "record_check: %s\n", error ? error : "configuration");
            sqlite3_free(error);
        }
        sqlite3_close(db);
    }

    bench::TrazaConexionesNuevas();
    bench::SesionDelBanco sesion(file);
    auto& op = sesion.op;
    auto& principal = sesion.principal;

    std::vector<std::string> trazadas;
    bench::Pareadas tandas;
    bool valido = false;
    std::vector<std::string> barras;
    {
        items::ventana::FrmMA_ArticulosSuper w;
        InteriorBase::CantidadDecimales(w) = 2;
        InteriorBase::ModificaPrecios(w) = true;
        const std::string codigo = std::string(19, ' ') + "654321";
        principal.AbrirRecordset("SELECT * FROM Quendaril WHERE IDARTICULO = '" + codigo + "'", InteriorBase::rcsArticulo(w),
                                 principal.gCnn);
        items::PonTextoControl(w.txtFields[0], "654321");
        InteriorRetail::CargarRegistro(w);
        InteriorBase::EsNuevo(w) = false;
        InteriorBase::ArticuloCargado(w) = true;
        // The fixture holds articles only: no chart of accounts, no VAT rates.
        items::PonTextoControl(w.Campo("CuentaProveedor"), "");
        items::PonTextoControl(w.Campo("TasaIVA"), "0");
        for (const char* c : {"CodigoBarra", "CodigoBarraDun", "CodigoBarra1", "CodigoBarra2", "CodigoBarra3",
                              "CodigoBarra4"})
            if (!w.TextoCampo(c).empty()) barras.push_back(w.TextoCampo(c));
        InteriorBase::Grabando(w) = true;
        valido = w.DatosValidos();
        bench::TrazaEn(&trazadas);
        valido = w.DatosValidos() && valido;
        bench::TrazaEn(nullptr);
        bench::DejaDeTrazar();  // the bare connection untraced
        sqlite3* db = bench::AbreDesnuda(file, /*soloLectura=*/true);
        tandas = bench::LlamadasPareadas([&] { valido = w.DatosValidos() && valido; },
                                         [&] { bench::CorreDesnudas(db, trazadas); });
        sqlite3_close(db);
        InteriorBase::Grabando(w) = false;
    }
    bench::DejaDeTrazar();
    principal.gCnn.Close();
    principal.gOpenFlag = false;
    const bool limpio = valido && barras.size() == 6 && op.Unexpected().empty() && op.Leftover().empty();
    if (!limpio)
        std::printf("DatosValidos: valid %d, %zu bar codes, %zu prompts\n", valido ? 1 : 0, barras.size(),
                    op.Asked().size());

    std::printf("DatosValidos of an article with six bar codes: %.0f us, %zu statements replayed bare %.0f us\n",
                bench::Mediana(tandas.capa), trazadas.size(), bench::Mediana(tandas.cruda));
    return bench::LineaRatio("DatosValidos (six bar codes, 1000000 articles)", tandas, 3.0, limpio);
}
