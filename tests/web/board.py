"""The board rules worked out from the rules of play alone, so that the browser tests can predict the
board the page must show; none of the game's code. A board is 11 rows of 11 values, row 0 the top:
0 empty, 1..5 a colour, 6 a marked (grey) ball, -1 nothing recognised."""

SIZE = 11
EMPTY, GREY, UNKNOWN = 0, 6, -1
LETTERS = {EMPTY: ".", 1: "B", 2: "G", 3: "P", 4: "R", 5: "Y", GREY: "x", UNKNOWN: "?"}
# The spoken names of the colours, as the cells' accessible names say them.
COLOUR_NAMES = {1: "niebieska", 2: "zielona", 3: "fioletowa", 4: "czerwona", 5: "żółta"}


def is_ball(value):
    return 1 <= value <= 5


def group_at(board, row, col):
    """The cells of the colour at (row, col) joined to it edge by edge, (row, col) first; none for a
    position without a coloured ball."""
    colour = board[row][col]
    if not is_ball(colour):
        return []
    group, seen = [(row, col)], {(row, col)}
    for r, c in group:
        for n in ((r - 1, c), (r + 1, c), (r, c - 1), (r, c + 1)):
            if 0 <= n[0] < SIZE and 0 <= n[1] < SIZE and n not in seen and board[n[0]][n[1]] == colour:
                seen.add(n)
                group.append(n)
    return group


def groups(board):
    """Every group of two or more, each once, in reading order of their first cell."""
    found, grouped = [], set()
    for row in range(SIZE):
        for col in range(SIZE):
            if (row, col) in grouped:
                continue
            group = group_at(board, row, col)
            grouped.update(group)
            if len(group) >= 2:
                found.append(group)
    return found


def largest_group(board):
    """The largest group of two or more, the first in reading order among equals; [] when none."""
    best = []
    for group in groups(board):
        if len(group) > len(best):
            best = group
    return best


def marked(board, group):
    board = [list(row) for row in board]
    for row, col in group:
        board[row][col] = GREY
    return board


def removed(board, group):
    """The group taken away, the balls above fallen, the columns that still hold balls gathered at the
    right edge in their order."""
    board = [list(row) for row in board]
    for row, col in group:
        board[row][col] = EMPTY
    columns = [[board[row][col] for row in range(SIZE) if board[row][col] != EMPTY] for col in range(SIZE)]
    columns = [balls for balls in columns if balls]
    settled = [[EMPTY] * SIZE for _ in range(SIZE)]
    first_col = SIZE - len(columns)
    for i, balls in enumerate(columns):
        for j, value in enumerate(balls):
            settled[SIZE - len(balls) + j][first_col + i] = value
    return settled


def game_over(board):
    return not groups(board)


def points(group):
    return (len(group) - 1) * len(group)


def is_full_deal(board):
    return all(is_ball(value) for row in board for value in row)


def describe(board):
    return "\n".join("".join(LETTERS.get(value, "?") for value in row) for row in board) + "\n"


def parse(text):
    """A board from rows of letters (the inverse of describe)."""
    values = {letter: value for value, letter in LETTERS.items()}
    return [[values[letter] for letter in line.strip()] for line in text.strip().splitlines()]


def cell_name(board, row, col, marked_colour=None):
    """What the cell's accessible name must say: its ball's colour, or that it is empty, and its place;
    a marked ball says its own colour (marked_colour) and that it is marked."""
    place = "wiersz %d, kolumna %d" % (row + 1, col + 1)
    value = board[row][col]
    if value == EMPTY:
        return "puste pole, " + place
    if value == GREY:
        return "%s kulka, %s, zaznaczona" % (COLOUR_NAMES[marked_colour], place)
    return "%s kulka, %s" % (COLOUR_NAMES[value], place)
