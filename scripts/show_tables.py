"""The tables the show generators share (scripts/make-show-content and
scripts/make-championships both import this module), so that neither reads
the other's output: the UK championship's levels and what its Grand Prix
opens."""

# The UK championship's levels: name, description, health, love, energy, speed.
UK_LEVELS = [
    ("Novice Round", "Three upright fences down one lane. Time each jump on the slider.", 5, 5, 10, 6.0),
    ("Club Round", "Four fences and the first turn.", 8, 6, 14, 6.0),
    ("Regional Round", "Five fences through two lanes, a touch faster.", 12, 8, 18, 6.5),
    ("County Round", "Six fences across the arena.", 16, 10, 22, 7.0),
    ("National Round", "Seven fences and both turns at a brisk canter.", 20, 14, 26, 7.5),
    ("Grand Prix", "All eight fences of the championship course at full pace.", 25, 18, 30, 8.0),
]

# What the UK Grand Prix opens: the card's line and the shows screen's panel
# its Next opens (make-championships sets the other championships' own).
UK_GRAND_PRIX_OPENS = ("US Championship unlocked!", "US")
