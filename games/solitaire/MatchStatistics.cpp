/*
 * Runs the game clock and keeps the top bar's labels current. Score, moves and Vegas score are
 * reached through Counts(), whose setters rewrite the labels at once. Update rewrites them every
 * frame as well, so counters changed directly on the model show up without a call to a setter.
 */
#include "games/solitaire/MatchStatistics.h"

#include "engine/core/World.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/ui/Graphic.h"
#include "games/solitaire/BoardManager.h"
#include "games/solitaire/ScoreText.h"
#include "games/solitaire/Stock.h"

void MatchStatistics::Describe(engine::Settings<MatchStatistics>& s)
{
    s.Field("isDraw3", &MatchStatistics::isDraw3, false);
    s.Field("timeText", &MatchStatistics::timeText);
    s.Field("movesText", &MatchStatistics::movesText);
    s.Field("scoreText", &MatchStatistics::scoreText);
    s.Field("scoreType", &MatchStatistics::scoreType, ScoreType::normal).Names({"none", "normal", "vegas"});
}

void MatchStatistics::RegisterMessages(engine::MessageTable& table)
{
    table.Add("ResetState", &MatchStatistics::ResetState);
    table.Add("OnNormalScoreToggleSetting", &MatchStatistics::OnNormalScoreToggleSetting);
    table.Add("OnVegasScoreToggleSetting", &MatchStatistics::OnVegasScoreToggleSetting);
    table.Add("OnDraw3ToggleSetting", &MatchStatistics::OnDraw3ToggleSetting);
}

void MatchStatistics::Awake()
{
    instance = this;
    ResetState();
}

void MatchStatistics::OnDestroy()
{
    // A newer instance may already have taken the slot; it must not be cleared by the old one
    // going away.
    if (instance.Get() == this)
        instance.Reset();
}

// The choice is made on every call, not cached. When a board appears later, reads and writes move
// to its counters, and values already in ownCounters are not carried over.
Counters& MatchStatistics::Counts()
{
    if (BoardManager* board = BoardManager::instance.Get())
        return board->Model().counters;
    return ownCounters;
}

const Counters& MatchStatistics::Counts() const
{
    if (BoardManager* board = BoardManager::instance.Get())
        return board->Model().counters;
    return ownCounters;
}

void MatchStatistics::SetScore(int value)
{
    Counts().score = value;
    RefreshTexts();
}

void MatchStatistics::SetMoves(int value)
{
    Counts().moves = value;
    RefreshTexts();
}

void MatchStatistics::SetVegasScore(int value)
{
    Counts().vegasScore = value;
    RefreshTexts();
}

void MatchStatistics::OnNormalScoreToggleSetting(bool state)
{
    // The call for a toggle being switched off is ignored; the one switched on sets the type.
    if (state)
        ChangeScoringType(ScoreType::normal);
}

void MatchStatistics::OnVegasScoreToggleSetting(bool state)
{
    if (state)
        ChangeScoringType(ScoreType::vegas);
}

void MatchStatistics::ChangeScoringType(ScoreType type)
{
    scoreType = type;
    RefreshTexts();
    // The recycle icon follows the scoring type at once.
    if (auto* stock = world().FindObjectOfType<Stock>())
        stock->RefreshStockRefreshImage();
}

void MatchStatistics::ResetState()
{
    // Equal values make the game time zero. After that totalTime grows by frame deltas only while
    // timeRun is set: reset at 40 s, 5 s running and 10 s stopped give 45 - 40 = 5 s.
    startTime = totalTime = world().time.time;
    Counters& counts = Counts();
    // A Vegas game opens 52 down, one per card of the deck, and every reset returns to that.
    counts.vegasScore = -52;
    counts.score = 0;
    counts.moves = 0;
    timeRun = true;
    RefreshTexts();
}

void MatchStatistics::Update()
{
    if (timeRun)
        totalTime += world().time.deltaTime;
    RefreshTexts();
}

void MatchStatistics::RefreshTexts()
{
    const Counters& counts = Counts();
    if (auto* text = timeText.Get())
        text->text = ScoreText::Time(GetGameTime());
    if (auto* text = movesText.Get())
        text->text = ScoreText::Moves(counts.moves);
    if (auto* text = scoreText.Get())
        text->text = ScoreText::Score(scoreType, counts.score, counts.vegasScore);
}
