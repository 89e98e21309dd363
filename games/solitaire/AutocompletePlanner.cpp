#include "games/solitaire/AutocompletePlanner.h"

#include "games/solitaire/Constants.h"

void AutocompletePlanner::Begin()
{
    phase = -1;
    drawsWithoutProgress = 0;
    progressAtDraw = 0;
}

int AutocompletePlanner::Progress(const BoardModel& model) const
{
    // Moves between tableau tops can go back and forth for ever; only these count.
    return model.FoundationCardCount() * 64 + (64 - model.StockAndWasteCount());
}

AutocompletePlanner::Step AutocompletePlanner::Next(const BoardModel& model)
{
    auto fit = [&](int card) -> Step {
        if (card < 0)
            return {};
        if (auto target = model.FindAutoFit(card))
            return {StepKind::Fit, card, *target};
        return {};
    };
    if (phase < 0) {
        phase = 0;
        progressAtDraw = Progress(model);
        return {StepKind::Draw};
    }
    while (phase < Constants::NUMBER_OF_TABLEAUS) {
        Step step = fit(model.Top(PileId::Tableau(phase++)));
        if (step.kind == StepKind::Fit)
            return step;
    }
    if (phase == Constants::NUMBER_OF_TABLEAUS) {
        ++phase;
        Step step = fit(model.Top(PileId::Waste()));
        if (step.kind == StepKind::Fit)
            return step;
    }
    if (model.IsComplete())
        return {StepKind::Won};
    if (model.HasFaceDownTableauCard())
        return {StepKind::Stuck};
    int progress = Progress(model);
    drawsWithoutProgress = progress != progressAtDraw ? 0 : drawsWithoutProgress + 1;
    // Every draw takes at least one card, so stock + waste draws and a recycle see them all.
    if (drawsWithoutProgress > model.StockAndWasteCount() + 1)
        return {StepKind::Stuck};
    progressAtDraw = progress;
    phase = 0;
    return {StepKind::Draw};
}
