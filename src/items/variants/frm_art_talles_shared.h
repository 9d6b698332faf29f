// What the files of the variants window share: the names they use and the
// short notices they show. Included by those files only.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

#include "items/variants/frm_art_talles.h"
#include "items/variants/variant_condition.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "session/timed_message.h"

namespace items::variantes {

namespace ui = platform::ui;
using platform::text::IEquals;
using platform::text::Trim;
using platform::text::UCase;

// A timed notice, "Aviso" with the information icon unless told otherwise.
inline void Aviso(const std::string& texto, int estilo = 64, const std::string& titulo = "Aviso") {
    session::MostrarMensajeTemporal(texto, static_cast<int16_t>(estilo), titulo, 0);
}
inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

}  // namespace items::variantes
