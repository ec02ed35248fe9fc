/*
 * Turns a sprite or a bare texture into a graphic's mesh, and answers questions about the picture
 * from the same geometry. Setters go through Change, so an equal value costs no rebuild, and a new
 * sprite also tells the layout. Sizes, borders and picture quads share PictureRect and
 * UnitsPerPixel, so that hit tests and colour lookups agree with the slicing and tiling on screen.
 * A replacer on the node is asked first for the mesh and the native size.
 */
#include "engine/render/Image.h"

FIELDS(ReplaceOnPopulateMesh);
FIELDS(Image, FIELD(sprite), FIELD(mode), FIELD(preserveAspect), FIELD(sliceScale), FIELD(fillMethod),
       FIELD(fillOrigin), FIELD(fillClockwise), FIELD(fillAmount), FIELD(alphaHitThreshold),
       FIELD(m_ReplaceOnPopulateMesh));
FIELDS(RawImage, FIELD(uvRect), CLONED(texture));

void ReplaceOnPopulateMesh::OnCreate() {
    const Ref<Image> image = node->GetComponent<Image>();
    // The first replacer to arrive keeps the image; later ones change nothing.
    if (!image || image->m_ReplaceOnPopulateMesh) return;
    image->m_ReplaceOnPopulateMesh = this;
    image->SetMeshDirty();
}

void Image::SetSprite(Sprite value) {
    if (Change(sprite, std::move(value))) PreferredSizeChanged();
}

void Image::SetOverrideSprite(Sprite value) {
    if (Change(overrideSprite, std::move(value))) PreferredSizeChanged();
}

void Image::SetMode(SpriteMode value) { Change(mode, value); }

void Image::SetPreserveAspect(bool value) { Change(preserveAspect, value); }

void Image::SetSliceScale(float value) { Change(sliceScale, value); }

// Clamps to 0..1: 1.5 becomes 1 and -0.2 becomes 0. Written as amount > 0 so that NaN also ends as
// 0, and not as a value that never equals itself and would dirty the mesh each time.
void Image::SetFillAmount(float amount) { Change(fillAmount, amount > 0 ? std::min(amount, 1.f) : 0.f); }

void Image::SetFill(FillMethod method, FillOrigin origin, bool clockwise) {
    // The fields are set directly, so that one SetMeshDirty serves for all four.
    mode = SpriteMode::Filled;
    fillMethod = method;
    fillOrigin = origin;
    fillClockwise = clockwise;
    SetMeshDirty();
}

void Image::SetNativeSize() {
    if (m_ReplaceOnPopulateMesh && m_ReplaceOnPopulateMesh->SetNativeSize(*this)) return;
    if (ShownSprite()) SetFixedSize(ShownSprite().DesignSize());
}

// A picture that stretches asks only for room for its border.
Vec2 Image::PreferredSize() const {
    const Sprite& shown = ShownSprite();
    if (!shown) return Vec2(0);
    const Insets& border = shown->border;
    if (mode == SpriteMode::Simple || !border.Any()) return shown.DesignSize();
    // Borders of 12 pixels left and right at 0.5 units per pixel ask for a width of 12.
    return Vec2(border.left + border.right, border.bottom + border.top) * UnitsPerPixel();
}

float Image::PreferredWidth() const { return PreferredSize().x; }

float Image::PreferredHeight() const { return PreferredSize().y; }

float Image::UnitsPerPixel() const {
    if (!ShownSprite()) return 1;
    // A sprite 100 pixels high on a node 50 high gives 0.5, so its full height just fits.
    if (sliceScale <= 0) return node->Size().y / ShownSprite().PixelSize().y;
    return sliceScale * kDesignUnitsPerWorldUnit / ShownSprite()->pixelsPerUnit;
}

Rect Image::PictureRect() const {
    const Rect rect = node->GetRect();
    if (!preserveAspect || !ShownSprite()) return rect;
    const Vec2 pixels = ShownSprite().PixelSize();
    // The smaller ratio lets the whole picture fit: 100 by 50 pixels in a 200 by 200 rectangle
    // scale by 2, not 4, to 200 by 100.
    const Vec2 size = pixels * std::min(rect.width / pixels.x, rect.height / pixels.y);
    // The pivot shares out the room left over: with 100 spare in height and a pivot of 0.5, the
    // picture starts 50 up.
    const Vec2 corner = rect.Min() + (rect.Size() - size) * node->Pivot();
    return Rect::FromCorners(corner, corner + size);
}

bool Image::Hits(Vec2 localPoint) const {
    if (!Graphic::Hits(localPoint)) return false;
    const Sprite& shown = ShownSprite();
    if (alphaHitThreshold <= 0 || !shown) return true;
    // Only the sprite's alpha counts here, not the tint's, so an image faded by its colour can
    // still be hit. Points beside a picture that keeps its aspect have alpha 0 and miss.
    return SpriteAlphaAt(localPoint) >= alphaHitThreshold;
}

std::optional<Vec2> Image::SpriteUvAt(Vec2 localPoint) const {
    // Built afresh in a local mesh, which leaves the kept one and its version alone.
    Mesh picture;
    AddPicture(picture);
    // Relies on the picture being made of quads, four vertices each, with the first and third at
    // opposite corners.
    for (size_t i = 0; i + 3 < picture.vertices.size(); i += 4) {
        const Vertex &low = picture.vertices[i], &high = picture.vertices[i + 2];
        if (!Rect::FromCorners(low.position, high.position).Contains(localPoint)) continue;
        // Halfway across a quad whose texture coordinates run from 0 to 0.5, this gives 0.25.
        return glm::mix(low.uv, high.uv, (localPoint - low.position) / (high.position - low.position));
    }
    return std::nullopt;
}

float Image::SpriteAlphaAt(Vec2 localPoint) const {
    const std::optional<Vec2> uv = SpriteUvAt(localPoint);
    // Needs a sprite whenever a coordinate is found; both callers check for one first.
    return uv ? ShownSprite()->texture->AlphaAt(*uv) : 0;
}

Color Image::ColorAt(Vec2 localPoint) const {
    if (!PictureRect().Contains(localPoint)) return Color::Clear();
    if (!ShownSprite()) return color;
    const std::optional<Vec2> uv = SpriteUvAt(localPoint);
    return uv ? ShownSprite()->texture->ColorAt(*uv) * color : Color::Clear();
}

float Image::OpacityAt(Vec2 localPoint) const {
    if (!PictureRect().Contains(localPoint)) return 0;
    return color.a * (ShownSprite() ? SpriteAlphaAt(localPoint) : 1);
}

Insets Image::DrawnBorder() const {
    const Sprite& shown = ShownSprite();
    if (!shown || mode == SpriteMode::Simple || !shown->border.Any()) return {};
    const Insets& border = shown->border;
    const Rect rect = PictureRect();
    // As the slicing draws it: one scale for both axes, small enough for both borders to fit.
    float scale = UnitsPerPixel();
    // Borders of 20 and 20 in a width of 30 lower a scale of 1 to 0.75, so 15 each, and the top
    // and bottom borders shrink with them. The test for a sum above 0 avoids dividing by zero.
    if (border.left + border.right > 0) scale = std::min(scale, rect.width / (border.left + border.right));
    if (border.bottom + border.top > 0) scale = std::min(scale, rect.height / (border.bottom + border.top));
    return {border.left * scale, border.bottom * scale, border.right * scale, border.top * scale};
}

void Image::AddPicture(Mesh& mesh) const {
    // Filled takes the last branch with Sliced; the part to keep is cut out afterwards in
    // BuildMesh.
    if (mode == SpriteMode::Simple)
        SpriteMesh::AddSimple(mesh, ShownSprite(), PictureRect(), color);
    else if (mode == SpriteMode::Tiled)
        SpriteMesh::AddTiled(mesh, ShownSprite(), PictureRect(), color, UnitsPerPixel());
    else
        SpriteMesh::AddSliced(mesh, ShownSprite(), PictureRect(), color, UnitsPerPixel());
}

void Image::BuildMesh(Mesh& mesh) {
    // A replacer that answers true has the last word: the fill is not applied to its mesh either.
    if (m_ReplaceOnPopulateMesh && m_ReplaceOnPopulateMesh->OnPopulateMesh(mesh, *this)) return;
    AddPicture(mesh);
    if (mode == SpriteMode::Filled)
        SpriteMesh::KeepFilled(mesh, PictureRect(), fillMethod, fillOrigin, fillAmount, fillClockwise);
}

void RawImage::SetTexture(std::shared_ptr<Texture> value) { Change(texture, std::move(value)); }

void RawImage::SetUvRect(const Rect& value) { Change(uvRect, value); }

void RawImage::SetNativeSize() {
    // Counts only the part shown: a 200 by 100 texture with a uvRect 0.5 wide and 1 high gives 100
    // by 100.
    if (texture) SetFixedSize(texture->Size() * uvRect.Size());
}

void RawImage::BuildMesh(Mesh& mesh) {
    const Rect rect = node->GetRect();
    mesh.UseTexture(texture);
    mesh.AddQuad(rect.Min(), rect.Max(), uvRect.Min(), uvRect.Max(), color);
}
