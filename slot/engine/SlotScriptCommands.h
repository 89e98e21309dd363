#pragma once
// Runner commands of the slot scenes:
//   slot-wait-idle SECONDS        runs frames until the machine is idle with no window open
//   slot-stops S1 S2 ...          the next spins stop at these strip positions ("random" undoes)
//   slot-expect WHAT VALUE        balance | win | level | progress | freespins | spins | running;
//                                 VALUE "?" prints the value instead
namespace engine {
class ScriptRunner;
}

namespace Vexo {

void AddSlotScriptCommands(engine::ScriptRunner& runner);

} // namespace Vexo
