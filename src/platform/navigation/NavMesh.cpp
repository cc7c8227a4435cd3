/*
 * Turns the boxes of registered walkables and obstacles into a Detour navigation mesh and answers
 * path and position queries on it. Components register on activation and leave on deactivation,
 * which only sets dirty_; the build runs later, from OnInput or from the next query through
 * EnsureBuilt. Build takes the boxes through a voxel height field, regions, contours and polygons,
 * then stores the mesh and its query object in Impl. Area n becomes code n + 1 and flag bit n, and
 * both the build and the query filters depend on that mapping.
 */
#include "platform/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavMeshSources.h"

namespace platform {

namespace {

// The most polygons one path may cross; findPath cuts a longer route short, and CalculatePath then
// reports it as partial.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 512;

// Recast's area codes: ours plus one, so that 0 stays "nothing here".
unsigned char AreaCode(int32_t area) {
    // Clamping keeps the code in 1..16: area 0 gives 1, 15 gives 16 and 20 also gives 16.
    return (unsigned char)(std::clamp(area, 0, NavMeshAreas::kCount - 1) + 1);
}

// Recast and Detour allocate these objects through their own allocators, so each owning pointer
// needs the matching free function instead of delete. The owners also let Build return at a failed
// step without leaking the earlier results.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
struct NavMeshFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryFree {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

// The eight corners of a local box in world space.
std::array<Vector3, 8> BoxCorners(const SceneObject& o, const Vector3& center,
                                  const Vector3& size) {
    std::array<Vector3, 8> out;
    const Matrix4 m = o.localToWorldMatrix();
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the side on x, y and z: i = 5 is +x, -y, +z. The face table in Build
        // relies on this numbering.
        const Vector3 local =
            center +
            Vector3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f) * size;
        out[size_t(i)] = Vector3(m * Vector4(local, 1.0f));
    }
    return out;
}

// Convex hull in the x-z plane (monotone chain), counter-clockwise seen from above.
std::vector<Vector3> FootprintHull(std::array<Vector3, 8> pts) {
    std::sort(pts.begin(), pts.end(), [](const Vector3& a, const Vector3& b) {
        return a.x < b.x || (a.x == b.x && a.z < b.z);
    });
    auto cross = [](const Vector3& o, const Vector3& a, const Vector3& b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    // The first pass pushes 8 points and the second 7, so 16 slots are enough.
    std::vector<Vector3> hull(16);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The second pass ends on the starting point again, so the last entry is dropped. A footprint
    // that collapses to a line leaves two points, which Build skips.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

}  // namespace

float NavMeshPath::Length() const {
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
    return sum;
}

struct NavMeshWorld::Impl {
    std::vector<Ref<NavMeshWalkable>> walkables;
    std::vector<Ref<NavMeshObstacle>> obstacles;
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    std::array<float, NavMeshAreas::kCount> costs;
    int32_t polygons = 0;
    // Query buffers kept between calls: agents plan paths every frame.
    std::vector<dtPolyRef> polys;
    std::vector<float> straight;

    Impl() { costs.fill(1.0f); }

    dtQueryFilter Filter(int32_t areaMask) const {
        dtQueryFilter f;
        // The low 16 bits of the mask match the polygon flags that Build sets: 5 admits areas 0
        // and 2, AllAreas (-1) becomes 0xffff, and 0 admits nothing.
        f.setIncludeFlags((unsigned short)(uint32_t(areaMask) & 0xffffu));
        f.setExcludeFlags(0);
        for (int32_t a = 0; a < NavMeshAreas::kCount; ++a)
            f.setAreaCost(AreaCode(a), costs[size_t(a)]);
        return f;
    }
};

NavMeshWorld::NavMeshWorld() : impl_(std::make_unique<Impl>()) {}
NavMeshWorld::~NavMeshWorld() = default;

NavMeshWorld& NavMeshWorld::Of(Engine& engine) {
    if (auto* w = engine.GetModule<NavMeshWorld>()) return *w;
    return engine.AddModule<NavMeshWorld>();
}

NavMeshWorld* NavMeshWorld::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetModule<NavMeshWorld>() : nullptr;
}

int32_t NavMeshWorld::polygonCount() const {
    return impl_->polygons;
}

void NavMeshWorld::OnInput(Engine&) {
    if (dirty_) Build();
}

// Returns false when the last build left no query object. A failed build is not tried again here
// until something sets dirty_.
bool NavMeshWorld::EnsureBuilt() {
    if (dirty_) Build();
    return impl_->query != nullptr;
}

// ---- Registration -------------------------------------------------------------------

void NavMeshWorld::Add(NavMeshWalkable& w) {
    // The flag keeps a component to one entry however often it is added, and a repeated call does
    // not force a rebuild.
    if (w.registered_) return;
    w.registered_ = true;
    impl_->walkables.emplace_back(&w);
    dirty_ = true;
}

void NavMeshWorld::Remove(NavMeshWalkable& w) {
    if (!w.registered_) return;
    w.registered_ = false;
    auto& v = impl_->walkables;
    // Also drops entries whose reference has gone null.
    v.erase(std::remove_if(v.begin(), v.end(),
                           [&](const Ref<NavMeshWalkable>& r) { return !r || r.get() == &w; }),
            v.end());
    dirty_ = true;
}

void NavMeshWorld::Add(NavMeshObstacle& o) {
    if (o.registered_) return;
    o.registered_ = true;
    impl_->obstacles.emplace_back(&o);
    dirty_ = true;
}

void NavMeshWorld::Remove(NavMeshObstacle& o) {
    if (!o.registered_) return;
    o.registered_ = false;
    auto& v = impl_->obstacles;
    v.erase(std::remove_if(v.begin(), v.end(),
                           [&](const Ref<NavMeshObstacle>& r) { return !r || r.get() == &o; }),
            v.end());
    dirty_ = true;
}

// ---- Building ----------------------------------------------------------------------------

bool NavMeshWorld::Build() {
    // Cleared before the work, so that a failing build is not repeated on every frame and query.
    // The revision rises for failed builds too, since the old mesh is gone either way.
    dirty_ = false;
    ++revision_;
    // The query object points into the mesh, so it goes first. A failure after this leaves the
    // module with no mesh at all.
    impl_->query.reset();
    impl_->mesh.reset();
    impl_->polygons = 0;

    // Geometry: every face of every walkable box; Recast keeps the upward ones.
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};
    // Corner numbers from BoxCorners, going round the sides -x, +x, -y, +y, -z and +z.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    // The default 45 degrees gives about 0.707; a face is walkable only when the y part of its
    // unit normal is greater.
    const float cosSlope = std::cos(glm::radians(settings.agentSlope));
    for (auto& ref : impl_->walkables) {
        NavMeshWalkable* w = ref.get();
        if (!w) continue;
        const auto corners = BoxCorners(w->object(), w->center, w->size);
        Vector3 mid(0);
        for (auto& c : corners) mid += c * 0.125f;
        const int base = int(verts.size() / 3);
        for (auto& c : corners) {
            verts.insert(verts.end(), {c.x, c.y, c.z});
            bmin[0] = std::min(bmin[0], c.x), bmin[1] = std::min(bmin[1], c.y),
            bmin[2] = std::min(bmin[2], c.z);
            bmax[0] = std::max(bmax[0], c.x), bmax[1] = std::max(bmax[1], c.y),
            bmax[2] = std::max(bmax[2], c.z);
        }
        // A NotWalkable box still enters the height field as solid geometry, but its own faces are
        // never marked as floor.
        const unsigned char code =
            w->area == NavMeshAreas::NotWalkable ? RC_NULL_AREA : AreaCode(w->area);
        for (auto& f : kFaces) {
            for (int t = 0; t < 2; ++t) {
                int a = f[0], b = f[1 + t], c = f[2 + t];
                // Wind each triangle so that its normal points out of the box.
                Vector3 n = glm::cross(corners[size_t(b)] - corners[size_t(a)],
                                       corners[size_t(c)] - corners[size_t(a)]);
                const Vector3 out =
                    (corners[size_t(a)] + corners[size_t(b)] + corners[size_t(c)]) / 3.0f - mid;
                // On the top of an unrotated unit cube, corners 2, 3, 7 give the normal (0, -1, 0)
                // while out points up, so b and c swap and n becomes (0, 1, 0). Without the flip
                // that floor would fail the slope test below.
                if (glm::dot(n, out) < 0) std::swap(b, c), n = -n;
                tris.insert(tris.end(), {base + a, base + b, base + c});
                const float len = glm::length(n);
                // A box with a zero size has triangles without area; the len test keeps them out
                // of the division.
                const bool walkable = len > 0 && n.y / len > cosSlope;
                areas.push_back(walkable ? code : RC_NULL_AREA);
            }
        }
    }
    if (tris.empty()) {
        Log::Warning("NavMesh: nothing is marked walkable; the navigation mesh is empty");
        return false;
    }

    rcConfig cfg{};
    cfg.cs = std::max(settings.cellSize, 0.01f);
    cfg.ch = std::max(settings.cellHeight, 0.01f);
    cfg.walkableSlopeAngle = settings.agentSlope;
    // Height and radius round up and climb rounds down, so that voxel rounding does not make the
    // agent smaller or a better climber. With the defaults, 2.0 / 0.1 gives 20 cells of height,
    // 0.4 / 0.1 gives 4 of climb and 0.5 / 0.25 gives 2 of radius. Recast needs a height of at
    // least 3.
    cfg.walkableHeight = std::max(3, int(std::ceil(settings.agentHeight / cfg.ch)));
    cfg.walkableClimb = std::max(0, int(std::floor(settings.agentClimb / cfg.ch)));
    cfg.walkableRadius = std::max(0, int(std::ceil(settings.agentRadius / cfg.cs)));
    // Counted in cells, as are the region areas below: 12 units are 48 cells at the default size,
    // and the merge limit of 400 cells covers 25 square units.
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 4;
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    cfg.borderSize = 0;
    // Adds one cell of margin all round; the lower y bound is then set again below. For a box from
    // -1 to 0 with 0.1 cells it becomes -1.0999, so the top at 0 lies 10.999 cells up and rounds
    // to 11, which is 0.0001 in world units. The small offset keeps float error from tipping it
    // into cell 12.
    for (int i = 0; i < 3; ++i) {
        cfg.bmin[i] = bmin[i] - cfg.cs;
        cfg.bmax[i] = bmax[i] + cfg.cs;
    }
    // Floors at whole multiples of the cell height (ground at 0) come out exact
    // instead of up to a cell too high.
    cfg.bmin[1] = std::floor(bmin[1] / cfg.ch) * cfg.ch - cfg.ch + 1e-4f;
    cfg.bmax[1] += settings.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // Passing false turns off Recast's own log and timers, so the message from fail is the only
    // report.
    rcContext ctx(false);
    auto fail = [](const char* step) {
        Log::Error(Log::Format("NavMesh: building failed at {0}", step));
        return false;
    };
    std::unique_ptr<rcHeightfield, HeightfieldFree> hf(rcAllocHeightfield());
    if (!hf ||
        !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("the height field");
    if (!rcRasterizeTriangles(&ctx, verts.data(), int(verts.size() / 3), tris.data(), areas.data(),
                              int(areas.size()), *hf, cfg.walkableClimb))
        return fail("rasterising");
    // The order matters. This filter makes low steps walkable again when they lie within the climb
    // of a walkable neighbour; the next two take away ledges and floors with too little headroom,
    // and must also judge what this one restored.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
        return fail("the compact height field");
    hf.reset();

    // Obstacles carve before erosion, so that paths keep the agent's radius from them too.
    for (auto& ref : impl_->obstacles) {
        NavMeshObstacle* o = ref.get();
        if (!o) continue;
        const auto corners = BoxCorners(o->object(), o->center, o->size);
        // With a climb of 0.4, an obstacle from y 0 to 1 clears floors between -0.4 and 1 under
        // its footprint; storeys below or above that range stay walkable.
        float lo = 1e30f, hi = -1e30f;
        for (auto& c : corners) lo = std::min(lo, c.y), hi = std::max(hi, c.y);
        const std::vector<Vector3> hull = FootprintHull(corners);
        if (hull.size() < 3) continue;
        std::vector<float> poly;
        for (auto& p : hull) poly.insert(poly.end(), {p.x, p.y, p.z});
        // An obstacle standing on the floor carves the floor under it.
        rcMarkConvexPolyArea(&ctx, poly.data(), int(hull.size()), lo - settings.agentClimb, hi,
                             RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding");
    // The region step reads this distance field, and both must see the areas as erosion left them.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("the distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("regions");

    std::unique_ptr<rcContourSet, ContoursFree> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("contours");
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return fail("polygons");
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
        return fail("the detail mesh");
    // Erosion can remove a narrow surface entirely: with a radius of 0.5 taken from each side, a
    // strip 0.75 wide leaves nothing.
    if (pmesh->npolys == 0) {
        Log::Warning(
            "NavMesh: the walkable surfaces leave no room for an agent; the navigation mesh is "
            "empty");
        return false;
    }
    // Turns the area code into the flag bit that Filter tests: Jump has code 3, so its flag is 1
    // << 2 = 4. A polygon with flag 0 matches no mask.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] =
            pmesh->areas[i] == RC_NULL_AREA ? 0 : (unsigned short)(1u << (pmesh->areas[i] - 1));

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these three in world units, unlike the cell counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return fail("the Detour data (too many vertices?)");
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh(dtAllocNavMesh());
    // DT_TILE_FREE_DATA hands the buffer to the mesh, which then frees it with its tile. Until
    // init has succeeded, the buffer still belongs to this function.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("the Detour mesh");
    }
    std::unique_ptr<dtNavMeshQuery, QueryFree> query(dtAllocNavMeshQuery());
    // The number bounds the nodes one search may use; past it findPath returns its best route so
    // far, which CalculatePath reports as partial.
    if (!query || dtStatusFailed(query->init(mesh.get(), 4096))) return fail("the Detour query");
    // Stored only once each step has succeeded, so Impl holds a mesh with its query or neither.
    // Moving the owning pointer leaves the mesh where it is, so the query's pointer to it stays
    // valid.
    impl_->polygons = pmesh->npolys;
    impl_->mesh = std::move(mesh);
    impl_->query = std::move(query);
    return true;
}

// ---- Queries ------------------------------------------------------------------------------

bool NavMeshWorld::CalculatePath(const Vector3& source, const Vector3& target, int32_t areaMask,
                                 NavMeshPath& path) {
    // Reset first, so that an early return leaves an invalid path and not the caller's previous
    // one.
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    if (!EnsureBuilt()) return false;
    dtNavMeshQuery& q = *impl_->query;
    const dtQueryFilter filter = impl_->Filter(areaMask);
    // Half sizes of the search box: each end may snap up to 2 units sideways and one agent height
    // up or down. An end with no permitted polygon in its box keeps reference 0 and fails the
    // call.
    const float ext[3] = {2.0f, settings.agentHeight, 2.0f};
    dtPolyRef start = 0, end = 0;
    float sp[3], ep[3];
    q.findNearestPoly(&source.x, ext, &filter, &start, sp);
    q.findNearestPoly(&target.x, ext, &filter, &end, ep);
    if (!start || !end) return false;

    std::vector<dtPolyRef>& polys = impl_->polys;
    polys.resize(kMaxPathPolys);
    int count = 0;
    const dtStatus s = q.findPath(start, end, sp, ep, &filter, polys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(s) || count == 0) return false;
    // A route is partial when its last polygon is not the target's. The end point then moves to
    // the place on that last polygon closest to the target, because the straight path has to end
    // inside the polygons found.
    const bool partial = polys[size_t(count - 1)] != end || dtStatusDetail(s, DT_PARTIAL_RESULT);
    float last[3] = {ep[0], ep[1], ep[2]};
    if (partial) q.closestPointOnPoly(polys[size_t(count - 1)], ep, last, nullptr);

    // Holds x, y and z for each corner. This buffer and polys are shared by all path calls on the
    // module, so two calls must not run at the same time.
    std::vector<float>& straight = impl_->straight;
    straight.resize(size_t(kMaxCorners) * 3);
    int corners = 0;
    q.findStraightPath(sp, last, polys.data(), count, straight.data(), nullptr, nullptr, &corners,
                       kMaxCorners);
    for (int i = 0; i < corners; ++i)
        path.corners.emplace_back(straight[size_t(i) * 3], straight[size_t(i) * 3 + 1],
                                  straight[size_t(i) * 3 + 2]);
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return !partial && !path.corners.empty();
}

bool NavMeshWorld::SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance,
                                  int32_t areaMask) {
    hit = NavMeshHit{};
    // The negated comparison refuses NaN as well as negative distances.
    if (!(maxDistance >= 0) || !EnsureBuilt()) return false;
    // Caps the search box for huge or infinite distances; the result is still checked against the
    // caller's own limit.
    const float reach = std::min(maxDistance, 1e4f);
    const dtQueryFilter filter = impl_->Filter(areaMask);
    const float ext[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    impl_->query->findNearestPoly(&position.x, ext, &filter, &ref, nearest);
    if (!ref) return false;
    const Vector3 p(nearest[0], nearest[1], nearest[2]);
    const float d = glm::distance(p, position);
    // The box reaches further at its corners than along its axes: with a limit of 1, a corner is
    // about 1.73 away.
    if (d > maxDistance) return false;
    unsigned char area = 0;
    impl_->mesh->getPolyArea(ref, &area);
    hit.position = p;
    hit.distance = d;
    // Undoes the + 1 of AreaCode: code 3 gives bit 2, so the mask is 4.
    hit.mask = area ? int32_t(1u << (area - 1)) : 0;
    hit.hit = true;
    return true;
}

bool NavMeshWorld::Project(const Vector3& position, int32_t areaMask, Vector3& onMesh) {
    if (!EnsureBuilt()) return false;
    const dtQueryFilter filter = impl_->Filter(areaMask);
    // The default radius of 0.5 gives a reach of 2 sideways; agents thinner than 0.25 still get 1.
    // On failure onMesh keeps its old value.
    const float r = std::max(settings.agentRadius * 4, 1.0f);
    const float ext[3] = {r, settings.agentHeight, r};
    dtPolyRef ref = 0;
    float nearest[3];
    impl_->query->findNearestPoly(&position.x, ext, &filter, &ref, nearest);
    if (!ref) return false;
    onMesh = Vector3(nearest[0], nearest[1], nearest[2]);
    return true;
}

void NavMeshWorld::SetAreaCost(int32_t area, float cost) {
    if (area < 0 || area >= NavMeshAreas::kCount) return;
    // Detour's search heuristic assumes that a unit of distance costs at least 1, so lower costs
    // are raised to that. Filter reads the costs on each query, so a change needs no rebuild.
    impl_->costs[size_t(area)] = std::max(cost, 1.0f);
}

float NavMeshWorld::GetAreaCost(int32_t area) const {
    // An area out of range gives 0, below the minimum of 1 that SetAreaCost applies.
    return area >= 0 && area < NavMeshAreas::kCount ? impl_->costs[size_t(area)] : 0.0f;
}

// ---- Static face ---------------------------------------------------------------------------

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int32_t areaMask,
                            NavMeshPath& path) {
    Engine* e = Engine::Current();
    if (!e) {
        // Without an engine the caller sees the same state as after a failed query, with no
        // corners from an earlier call.
        path.corners.clear();
        path.status = NavMeshPathStatus::PathInvalid;
        return false;
    }
    return NavMeshWorld::Of(*e).CalculatePath(source, target, areaMask, path);
}

bool NavMesh::SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance,
                             int32_t areaMask) {
    Engine* e = Engine::Current();
    if (!e) {
        hit = NavMeshHit{};
        return false;
    }
    return NavMeshWorld::Of(*e).SamplePosition(position, hit, maxDistance, areaMask);
}

bool NavMesh::Build() {
    Engine* e = Engine::Current();
    return e && NavMeshWorld::Of(*e).Build();
}

// ---- Sources --------------------------------------------------------------------------------

void NavMeshWalkable::OnActivate() {
    if (Engine* e = Engine::Current()) NavMeshWorld::Of(*e).Add(*this);
}
void NavMeshWalkable::OnDeactivate() {
    // Current does not add a missing module as Of does, so a deactivation while the engine is
    // going away creates nothing new.
    if (NavMeshWorld* w = NavMeshWorld::Current()) w->Remove(*this);
}
void NavMeshObstacle::OnActivate() {
    if (Engine* e = Engine::Current()) NavMeshWorld::Of(*e).Add(*this);
}
void NavMeshObstacle::OnDeactivate() {
    if (NavMeshWorld* w = NavMeshWorld::Current()) w->Remove(*this);
}

void RegisterNavMesh(platform::TypeRegistry& registry) {
    // Content refers to the components by these strings, so renaming a class must leave them
    // unchanged. The registered_ flag is not listed, as it is run-time state that Add and Remove
    // keep.
    RegisterType<NavMeshWalkable>(registry, "Navigation::NavMeshWalkable")
        .Base<Component>()
        .Field("center", &NavMeshWalkable::center)
        .Field("size", &NavMeshWalkable::size)
        .Field("area", &NavMeshWalkable::area)
        .Done();
    RegisterType<NavMeshObstacle>(registry, "Navigation::NavMeshObstacle")
        .Base<Component>()
        .Field("center", &NavMeshObstacle::center)
        .Field("size", &NavMeshObstacle::size)
        .Done();
}

}  // namespace platform
