#pragma once
// The add-in's composition root: hands core what the upper folders make (the command bodies of each
// module, the launcher windows, the row marking of statement sheets, the entry search dialog, the
// writer of definitive journals). The host calls it once beside the suite makers; tests of the
// add-in call it in their fixture.

namespace launcher {

void WireAddIn();

} // namespace launcher
