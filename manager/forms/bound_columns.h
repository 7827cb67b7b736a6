// The five controls of the configuration window that each show one column
// of the current theme row and write it when the user changes them.
// Filling them from the row blocks their signals, so it never writes.
#pragma once

#include "controls/control_list.h"
#include "manager/pages/config_page.h"

namespace qv::manager {

struct BoundColumn {
  const char* control;
  const char* column;
};

inline constexpr BoundColumn kBoundColumns[] = {
    {"Aparicion_Rnd", "despliegue_aleatorio"}, {"Chk_Rnd_Effect", "Efecto_Random"},
    {"Intervalo", "intervalo"},                {"Chk_EsColorAleatorio", "Colores_Aleatorios"},
    {"Deg_RandomChk", "Deg_aleatorio"},
};

// Shows the current row's values. A check box takes the column as a truth
// value; the interval list selects the stored number, or nothing when the
// number is not one of its entries. A column that cannot be read leaves
// its control as it was.
void FillBoundControls(const controls::ControlList& controls, ConfigWindowAccess& window);

// Writes a control's column on the user's change.
void ConnectBoundControls(const controls::ControlList& controls, ConfigWindowAccess& window);

}  // namespace qv::manager
