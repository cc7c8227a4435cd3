"""The tables the show generators share (scripts/make-show-content and
scripts/make-championships both import this module), so that neither reads
the other's output: the UK championship's levels and what its Grand Prix
opens. Entry costs and coins per star come from the economy table
(content/assets/economy/Economy.json), the one place they are tuned."""

import json
import os

ECONOMY = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                       "content", "assets", "economy", "Economy.json")


def economy(key):
    """A championship's coins per star and rounds (health, love, energy) from the table."""
    with open(ECONOMY) as f:
        table = json.load(f)["fields"]["championships"]
    return next(c for c in table if c["key"] == key)


def with_costs(levels, key):
    """The level tuples with health, love and energy (positions 2-4) from the table."""
    rounds = economy(key)["rounds"]
    return [t[:2] + (r["health"], r["love"], r["energy"]) + t[5:] for t, r in zip(levels, rounds)]


# The UK championship's levels: name, description, health, love, energy, speed
# (the costs here are replaced by the table's below).
UK_LEVELS = [
    ("Novice Round", "Three upright fences down one lane. Time each jump on the slider.", 5, 5, 10, 6.0),
    ("Club Round", "Four fences and the first turn.", 8, 6, 14, 6.0),
    ("Regional Round", "Five fences through two lanes, a touch faster.", 12, 8, 18, 6.5),
    ("County Round", "Six fences across the arena.", 16, 10, 22, 7.0),
    ("National Round", "Seven fences and both turns at a brisk canter.", 20, 14, 26, 7.5),
    ("Grand Prix", "All eight fences of the championship course at full pace.", 25, 18, 30, 8.0),
]
UK_LEVELS = with_costs(UK_LEVELS, "UK")
UK_COINS_PER_STAR = economy("UK")["coinsPerStar"]

# What the UK Grand Prix opens: the card's line and the shows screen's panel
# its Next opens (make-championships sets the other championships' own).
UK_GRAND_PRIX_OPENS = ("US Championship unlocked!", "US")
