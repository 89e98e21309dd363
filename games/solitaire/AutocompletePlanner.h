#pragma once
// The order of the auto-complete routine, on the logical board: a draw, then each tableau top
// and the top waste card to their tap-to-move place, then a completion check and the next draw.
// It gives up once a whole stock cycle has passed without a card leaving the stock and waste or
// reaching a foundation, or when a tableau card is face down again (an undo); the caller then
// ends the routine as if it had finished.
#include "games/solitaire/BoardModel.h"

class AutocompletePlanner {
public:
    enum class StepKind { Fit, Draw, Won, Stuck };
    struct Step {
        StepKind kind = StepKind::Stuck;
        int card = -1;
        PileId target;
    };

    // The first step of a run is a draw.
    void Begin();
    // The next step; a Fit must be applied to the model (Drop) before asking again.
    Step Next(const BoardModel& model);

private:
    int Progress(const BoardModel& model) const;

    int phase = -1; // -1 first draw, 0..6 tableau tops, 7 waste top, 8 end of pass
    int drawsWithoutProgress = 0;
    int progressAtDraw = 0;
};
