"""A shelf packer: rectangles sorted by height, laid out in rows on one page."""


def pack(sizes, page_w, page_h, padding=2):
    """sizes: {name: (w, h)} -> {name: (x, y)}; raises ValueError if the page is too small."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    out = {}
    x = y = padding
    shelf_h = 0
    for name in order:
        w, h = sizes[name]
        if x + w + padding > page_w:
            x, y = padding, y + shelf_h + padding
            shelf_h = 0
        if w + 2 * padding > page_w or y + h + padding > page_h:
            raise ValueError(f"atlas page {page_w}x{page_h} too small for {name}")
        out[name] = (x, y)
        x += w + padding
        shelf_h = max(shelf_h, h)
    return out
